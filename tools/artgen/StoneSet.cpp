/*
 * Paints a stone temple scene: a full background with a doorway, and the two door wings that close
 * it. The background is built from back to front, wall and light first, then floor, torches,
 * frame, vines and ledge, and the opening is punched before the picture is written. The wings
 * share one routine, handed to writeWings as a callback, which mirrors its layout by side. Grooves
 * of all kinds go through carve, which takes a path as a function because it has to lay that path
 * down several times. Random details come from fixed seeds, so they repeat on each run.
 */
#include <cmath>
#include <numbers>

#include "DoorKit.h"
#include "Rng.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Surround.h"
#include "TextArt.h"
#include "Textures.h"

namespace artgen {

namespace {

// A carved sun: disc, ring and rays, cut into stone.
void sunGlyph(cairo_t* cr, double cx, double cy, double r) {
    // For r = 30 the disc reaches 12.6, the ring runs from 16.2 to 18.6 and the rays from 21 to
    // 30, which leaves plain stone between the parts.
    circle(cr, cx, cy, r * 0.42);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * std::numbers::pi);
    cairo_new_sub_path(cr);
    // Running backwards cancels the outer circle under the winding fill rule and opens the gap
    // inside the ring. The disc survives because its own circle still counts once.
    cairo_arc_negative(cr, cx, cy, r * 0.54, 2 * std::numbers::pi, 0);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6, da = 0.09;
        cairo_move_to(cr, cx + r * 0.7 * std::cos(a - da), cy + r * 0.7 * std::sin(a - da));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a + da), cy + r * 0.7 * std::sin(a + da));
        cairo_close_path(cr);
    }
}

// Fills `path` as a groove: darker floor, shadow along its upper edge, light catching the lower lip.
void carve(Canvas& c, const PathFn& path, Rgb stoneColour) {
    cairo_t* cr = c.cr();
    // The order matters: the pale copy sits 1.2 lower and shows only as a rim once the groove
    // floor covers the rest, and the inner shadow must land on that floor. The path function runs
    // four times in all, so it must add the same shape each time, and the context's own path must
    // be empty on entry.
    softShadow(c, path, 0, 1.2, 1, pal::white, 0.35);
    path(cr);
    setColour(cr, darker(stoneColour, 0.32));
    cairo_fill(cr);
    innerShadow(c, path, 0.8, 1.6, 3, pal::ink, 0.8);
}

void torch(Canvas& c, double cx, double cy) {
    cairo_t* cr = c.cr();
    // The glow goes down first so that handle and flame stay crisp on top of it.
    lightPool(c, cx, cy - 22, 110, hex(0xFFB347), 0.5);
    // Iron bracket and wooden handle.
    cairo_move_to(cr, cx - 9, cy);
    cairo_line_to(cr, cx + 9, cy);
    cairo_line_to(cr, cx + 4, cy + 38);
    cairo_line_to(cr, cx - 4, cy + 38);
    cairo_close_path(cr);
    {
        Gradient g = Gradient::linear(
            cx - 9, 0, cx + 9, 0, {{0, pal::woodDark}, {0.4, pal::wood}, {1, darker(pal::woodDark, 0.4)}});
        g.use(cr);
        cairo_fill(cr);
    }
    roundedRect(cr, cx - 11, cy - 4, 22, 8, 2);
    fillVertical(cr, cy - 4, cy + 4, hex(0x5C5E66), hex(0x25262C));
    // fillVertical keeps its path, so without this the next fill would repaint the collar as well.
    cairo_new_path(cr);
    roundedRect(cr, cx - 5, cy + 22, 10, 26, 2);
    fillVertical(cr, cy + 22, cy + 48, hex(0x5C5E66), hex(0x25262C));
    cairo_new_path(cr);
    // Flame: three nested tongues from red to white-yellow.
    auto flame = [&](double h, double w) {
        cairo_move_to(cr, cx, cy - h);
        cairo_curve_to(cr, cx + w * 0.3, cy - h * 0.65, cx + w, cy - h * 0.45, cx + w * 0.8, cy - h * 0.12);
        cairo_curve_to(cr, cx + w * 0.6, cy + 2, cx - w * 0.6, cy + 2, cx - w * 0.8, cy - h * 0.12);
        cairo_curve_to(cr, cx - w, cy - h * 0.4, cx - w * 0.2, cy - h * 0.6, cx, cy - h);
        cairo_close_path(cr);
    };
    // All three tongues share a base near cy and shrink from 46 to 36 to 24 high, so they must be
    // painted largest first for each outer colour to remain as a border.
    flame(46, 14);
    setColour(cr, hex(0xE8431E), 0.95);
    cairo_fill(cr);
    flame(36, 10);
    setColour(cr, hex(0xFF9A2A));
    cairo_fill(cr);
    flame(24, 6);
    setColour(cr, hex(0xFFF0A0));
    cairo_fill(cr);
}

void vines(Canvas& c, std::uint32_t seed) {
    cairo_t* cr = c.cr();
    // One generator feeds lengths, sway and leaf tones in turn, so an extra draw anywhere changes
    // everything that grows after it.
    Rng rng(seed);
    const double starts[] = {20, 270, 318, 560, 700, 778};
    for (double x0 : starts) {
        const double len = rng.uniform(60, 150);
        double x = x0, y = -4;
        cairo_move_to(cr, x, y);
        std::vector<std::pair<double, double>> leaves;
        // Lengths from 60 to just under 150 give 6 to 15 steps of 10. The stem starts at y = -4,
        // so its cut end stays above the picture.
        for (double t = 0; t < len; t += 10) {
            x += rng.uniform(-3, 3);
            y += 10;
            cairo_line_to(cr, x, y);
            leaves.emplace_back(x, y);
        }
        // The stem is stroked before any leaf is drawn, since the leaves use the same context path
        // and should lie on top.
        setColour(cr, darker(pal::moss, 0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        int i = 0;
        for (const auto& [lx, ly] : leaves) {
            const double dir = (i++ % 2) ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, lx, ly);
            cairo_rotate(cr, dir * 0.7);
            // The centre sits 6 out with a half-length of 7, so the leaf overlaps the stem by 1.
            // Turning by the same sign as the side makes left and right leaves both droop.
            ellipse(cr, dir * 6, 0, 7, 3.5);
            const Rgb leafCol = mix(darker(pal::moss, 0.2), lighter(pal::moss, 0.2), rng.uniform(0, 1));
            setColour(cr, leafCol);
            cairo_fill_preserve(cr);
            setColour(cr, darker(pal::moss, 0.55), 0.8);
            cairo_set_line_width(cr, 0.7);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

void flagstones(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    setColour(cr, darker(pal::stoneDark, 0.3));
    cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_fill(cr);
    Rng rng(3131);
    double y = a.y;
    for (int row = 0; y < a.y + a.h; ++row) {
        // Rows grow towards the viewer: the 88 high floor takes 22, 28 and 34, then a fourth row
        // of 40 that runs off the bottom of the canvas.
        const double h = 22 + row * 6;
        // Starting a random distance off the left edge staggers the upright joints from row to
        // row.
        double x = -rng.uniform(0, 60);
        while (x < a.x + a.w) {
            const double w = rng.uniform(70, 130) + row * 12;
            const Rgb tone = mix(darker(pal::stone, 0.2), pal::stone, rng.uniform(0, 1));
            // An inset of 1.5 on each side leaves joints 3 wide, where the dark base shows
            // through.
            roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 3);
            fillVertical(cr, y, y + h, lighter(tone, 0.06), darker(tone, 0.1));
            cairo_new_path(cr);
            bevel(c, {x + 1.5, y + 1.5, w - 3, h - 3}, 3, 2, true, 0.8);
            x += w;
        }
        y += h;
    }
    // A shade over the first 50 of the floor grounds it against the wall.
    Gradient g = Gradient::linear(0, a.y, 0, a.y + 50, {{0, pal::ink, 0.55}, {1, pal::ink, 0.0}});
    g.use(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, 50);
    cairo_fill(cr);
}

void templeFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rect& o = layout::opening;
    // This silhouette covers the doorway too, so the opening can only be punched after the frame
    // has been drawn.
    softShadow(
        c, [&](cairo_t* k) { cairo_rectangle(k, o.x - 34, o.y - 60, o.w + 68, 390 - (o.y - 60)); }, 4, 6, 16,
        pal::ink, 0.7);
    // Pillars with fluting.
    for (double px : {o.x - 30, o.x + o.w}) {
        const Rect p{px, o.y - 6, 30, 378 - (o.y - 6)};
        Gradient g = Gradient::linear(
            p.x, 0, p.x + p.w, 0,
            {{0, darker(pal::sand, 0.25)}, {0.35, lighter(pal::sand, 0.15)}, {1, darker(pal::sand, 0.35)}});
        g.use(cr);
        cairo_rectangle(cr, p.x, p.y, p.w, p.h);
        cairo_fill(cr);
        for (int f = 0; f < 3; ++f) {
            // Grooves start 6, 14 and 22 across the 30 wide pillar and are 4 wide, so the last one
            // ends at 26.
            const double fx = p.x + 6 + f * 8;
            roundedRect(cr, fx, p.y + 22, 4, p.h - 50, 2);
            setColour(cr, darker(pal::sand, 0.4), 0.6);
            cairo_fill(cr);
            setColour(cr, pal::white, 0.25);
            cairo_rectangle(cr, fx + 3.5, p.y + 24, 1, p.h - 54);
            cairo_fill(cr);
        }
        // Capital and base blocks.
        for (const Rect b : {Rect{p.x - 5, p.y + 2, p.w + 10, 14}, Rect{p.x - 5, 362, p.w + 10, 16}}) {
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            fillVertical(cr, b.y, b.y + b.h, lighter(pal::sand, 0.1), darker(pal::sand, 0.3));
            cairo_new_path(cr);
            bevel(c, b, 0, 3, true);
        }
    }
    // Lintel with the carved sun, and a narrower cap stone on top.
    const Rect lintel{o.x - 40, o.y - 50, o.w + 80, 46};
    const Rect cap{o.x - 18, o.y - 72, o.w + 36, 24};
    // The cap is painted first because the lintel overlaps its lowest 2 and has to cover them.
    for (const Rect b : {cap, lintel}) {
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        fillVertical(cr, b.y, b.y + b.h, lighter(pal::sand, 0.12), darker(pal::sand, 0.2));
        cairo_new_path(cr);
        bevel(c, b, 0, 4, true);
    }
    carve(
        c, [&](cairo_t* k) { sunGlyph(k, o.cx(), lintel.cy(), 19); }, pal::sand);
    for (int side = -1; side <= 1; side += 2) {
        // Stepped meander bands either side of the sun.
        carve(
            c,
            [&](cairo_t* k) {
                for (int i = 0; i < 3; ++i) {
                    // On the left the extra 12 accounts for rectangles growing rightwards: the
                    // first piece spans 32 to 44 from the centre on either side. The upright is
                    // likewise put on the outer edge of each piece.
                    const double x = o.cx() + side * (32 + i * 18) - (side < 0 ? 12 : 0);
                    cairo_rectangle(k, x, lintel.cy() - 8, 12, 3);
                    cairo_rectangle(k, x + (side < 0 ? 0 : 9), lintel.cy() - 8, 3, 16);
                    cairo_rectangle(k, x, lintel.cy() + 5, 12, 3);
                }
            },
            pal::sand);
    }
    // Threshold steps.
    for (const Rect s :
         {Rect{o.x - 46, 378, o.w + 92, 14}, Rect{o.x - 2, o.y + o.h, o.w + 4, 378 - (o.y + o.h)}}) {
        cairo_rectangle(cr, s.x, s.y, s.w, s.h);
        fillVertical(cr, s.y, s.y + s.h, lighter(pal::stone, 0.15), darker(pal::stone, 0.3));
        cairo_new_path(cr);
        bevel(c, s, 0, 2, true);
    }
    // Deep dark reveal around the opening.
    cairo_rectangle(cr, o.x - 4, o.y - 4, o.w + 8, o.h + 4);
    cairo_rectangle(cr, o.x, o.y, o.w, o.h);
    // Even-odd turns the two rectangles into a band 4 wide at the left, right and top. Their
    // bottom edges coincide, so the threshold gets none.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, pal::ink, 0.85);
    cairo_fill(cr);
    // No save surrounds this block, so the rule is put back by hand; shapes with reversed inner
    // outlines count on winding.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Moss creeping up the pillar feet: soft overlapping tufts, darker underneath.
    Rng rng(999);
    for (double footX : {o.x - 15, o.x + o.w + 15}) {
        for (int i = 0; i < 14; ++i) {
            const double mx = footX + rng.uniform(-20, 20), my = rng.uniform(352, 378);
            const double r = rng.uniform(3, 7);
            // The light centre is shifted up and left for a rounded look, and the last stop is
            // fully transparent so that tufts blend without a hard rim.
            Gradient g = Gradient::radial2(mx - r * 0.3, my - r * 0.4, 0, mx, my, r,
                                           {{0, lighter(pal::moss, 0.15), 0.95},
                                            {0.7, pal::moss, 0.9},
                                            {1, darker(pal::moss, 0.45), 0.0}});
            g.use(cr);
            ellipse(cr, mx, my, r * 1.3, r);
            cairo_fill(cr);
        }
    }
}

void ledge(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rect t = layout::wheelRow;
    softShadow(
        c, [&](cairo_t* k) { cairo_rectangle(k, t.x, t.y, t.w, t.h); }, 0, 6, 12, pal::ink, 0.65);
    cairo_rectangle(cr, t.x, t.y, t.w, t.h);
    fillVertical(cr, t.y, t.y + t.h, lighter(pal::sand, 0.05), darker(pal::sand, 0.3));
    cairo_new_path(cr);
    bevel(c, t, 0, 4, true);
    // The groove is inset 9 at each side, 6 at the top and 8 at the bottom.
    const Rect groove{t.x + 9, t.y + 6, t.w - 18, t.h - 14};
    carve(
        c, [&](cairo_t* k) { roundedRect(k, groove.x, groove.y, groove.w, groove.h, 4); },
        darker(pal::sand, 0.4));
}

void background(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    // An opaque base first, so no seam between the parts drawn on top can leave a see-through pixel.
    setColour(c.cr(), pal::stoneDark);
    cairo_paint(c.cr());
    cairo_t* cr = c.cr();
    stoneBlocks(c, {0, 0, 800, 392}, 34, pal::sand, 0x7E3B1Eu);
    // Shade the wall towards the top and the corners, like the inside of a temple hall.
    {
        // Nothing darkens within 120 of the centre. The top left corner is about 546 away, giving
        // an ink opacity near 0.53, while the nearer top right corner gets about 0.37.
        Gradient g = Gradient::radial(480, 260, 120, 560, {{0, pal::ink, 0.0}, {1, pal::ink, 0.55}});
        g.use(cr);
        cairo_rectangle(cr, 0, 0, 800, 392);
        cairo_fill(cr);
    }
    // Sun shafts from a high window out of frame.
    for (int i = 0; i < 3; ++i) {
        const double x = 420 + i * 120;
        cairo_move_to(cr, x, 0);
        // Shafts lean left and widen as they fall: the first is 50 wide at the top and 90 at the
        // floor line, the third 66 and 106.
        cairo_line_to(cr, x + 50 + i * 8, 0);
        cairo_line_to(cr, x - 110 + i * 8, 392);
        cairo_line_to(cr, x - 200, 392);
        cairo_close_path(cr);
        Gradient g = Gradient::linear(0, 0, 0, 392, {{0, hex(0xFFF3C4), 0.16}, {1, hex(0xFFF3C4), 0.0}});
        g.use(cr);
        cairo_fill(cr);
    }
    flagstones(c, {0, 392, 800, 88});
    torch(c, 36, 196);
    torch(c, 300, 196);
    templeFrame(c);
    vines(c, 0xF0A5u);
    ledge(c);
    // Punching comes after all the drawing and before both writes, so the picture and its surround
    // are made from the same finished canvas.
    punchOpening(c);
    ctx.out.png("Level1to20/bg2.png", c);
    writeFoldedSurround(ctx, c, "Level1to20/bg2");
}

void wing(Canvas& c, Rect w, bool left) {
    cairo_t* cr = c.cr();
    const Rgb slab = hex(0xC9AE7C);
    {
        // The stops are mirrored by side, so both wings are lightest at the seam and darkest at
        // the outer edge.
        Gradient g = Gradient::linear(
            w.x, 0, w.x + w.w, 0,
            left
                ? std::initializer_list<Stop>{{0, darker(slab, 0.2)}, {0.6, slab}, {1, lighter(slab, 0.08)}}
                : std::initializer_list<Stop>{{0, lighter(slab, 0.08)}, {0.4, slab}, {1, darker(slab, 0.2)}});
        g.use(cr);
        cairo_paint(cr);
    }
    // Separate seeds keep the two wings from carrying the same speckles.
    Rng rng(left ? 61 : 62);
    for (int i = 0; i < 60; ++i) {
        circle(cr, rng.uniform(w.x, w.x + w.w), rng.uniform(0, layout::panelH), rng.uniform(0.5, 1.4));
        setColour(cr, darker(slab, 0.4), rng.uniform(0.2, 0.5));
        cairo_fill(cr);
    }
    // Carved border.
    const double seam = left ? w.x + w.w : w.x;
    // The border stands 4 from the seam but 8 from the outer edge.
    const double inner0 = left ? w.x + 8 : w.x + 4, inner1 = left ? w.x + w.w - 4 : w.x + w.w - 8;
    carve(
        c,
        [&](cairo_t* k) {
            cairo_rectangle(k, inner0, 10, inner1 - inner0, 250 - 20);
            // A negative width traces the inner rectangle in the opposite direction, so the
            // winding rule leaves a frame 3 wide instead of a solid slab.
            cairo_rectangle(k, inner1 - 3, 13, -(inner1 - inner0 - 6), 250 - 26);
        },
        slab);
    // Half of a great sun on each wing: the two halves meet when the door is shut.
    cairo_save(cr);
    // The sun is centred on the seam and reaches 30 to both sides. The clip keeps its other half,
    // and the shadows that carve adds, off the neighbouring area.
    cairo_rectangle(cr, w.x, 0, w.w, layout::panelH);
    cairo_clip(cr);
    carve(
        c, [&](cairo_t* k) { sunGlyph(k, seam, 82, 30); }, slab);
    cairo_restore(cr);
    // Rows of little glyphs below.
    for (int row = 0; row < 4; ++row) {
        const double y = 140 + row * 20;
        for (int i = 0; i < 3; ++i) {
            const double x = (left ? w.x + 16 : w.x + 14) + i * 18;
            // Shifting by row and by side varies the pattern: the top row reads 0, 1, 2 on the
            // left wing and 1, 2, 0 on the right.
            const int kind = (row + i + (left ? 0 : 1)) % 3;
            carve(
                c,
                [&](cairo_t* k) {
                    if (kind == 0) {
                        circle(k, x + 5, y + 5, 4.5);
                        cairo_new_sub_path(k);
                        // The reversed inner circle leaves a hole of radius 2 in the disc.
                        cairo_arc_negative(k, x + 5, y + 5, 2, 2 * std::numbers::pi, 0);
                    } else if (kind == 1) {
                        cairo_move_to(k, x, y + 10);
                        cairo_line_to(k, x + 5, y);
                        cairo_line_to(k, x + 10, y + 10);
                        cairo_close_path(k);
                    } else {
                        cairo_rectangle(k, x, y + 1, 10, 3);
                        cairo_rectangle(k, x + 3.5, y + 1, 3, 9);
                    }
                },
                slab);
        }
    }
    // Bronze ring pull.
    const double kx = left ? w.x + w.w - 13 : w.x + 13, ky = 128;
    softShadow(
        c, [&](cairo_t* k) { circle(k, kx, ky + 8, 9); }, 1, 3, 4, pal::ink, 0.6);
    rivet(c, kx, ky, 4.5, hex(0xC58B3A));
    circle(cr, kx, ky + 10, 9);
    setColour(cr, darker(hex(0xC58B3A), 0.5));
    cairo_set_line_width(cr, 4);
    // Keeping the path lets the 2 wide bright stroke run along the middle of the 4 wide dark one,
    // leaving a dark edge of 1 on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xE7B565));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Seam edge and the frame's shade.
    setColour(cr, pal::ink, 0.65);
    // The strip is placed so that it falls inside the wing on whichever side the seam lies.
    cairo_rectangle(cr, left ? seam - 2 : seam, 0, 2, layout::panelH);
    cairo_fill(cr);
    wingFrameShade(c, w, left);
}

}  // namespace

// Writes the background first and then both wings, passing the shared wing painter along as a
// callback.
void makeStoneSet(ArtContext& ctx) {
    background(ctx);
    writeWings(ctx, "Level1to20/left2.png", "Level1to20/right2.png", wing);
}

}  // namespace artgen
