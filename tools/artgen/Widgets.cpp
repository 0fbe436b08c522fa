/*
 * Draws composed interface pieces, from a night sky and its stars to a button, a ribbon, a letter
 * wheel, a pool of light and a padlock. They are built from back to front, since later paint
 * covers earlier. Shapes needed more than once are lambdas that add a path to whichever context
 * they are given, so a shadow and the shape above it can share one outline. Several steps fill
 * while keeping the path and then stroke it. The button and ribbon hand back the rectangle of
 * their front surface for placing content.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rng.h"
#include "Shadow.h"
#include "Shapes.h"
#include "TextArt.h"

namespace artgen {

void skyBackdrop(Canvas& canvas, std::uint32_t seed, double glowX, double glowY, bool hills, double reachX,
                 double reachY) {
    cairo_t* cr = canvas.cr();
    // The design size is what remains once the reach is taken off both sides. Coordinates below
    // are relative to the design's corner, so a canvas with a reach must already have its origin
    // moved there; the margins then have negative positions or ones past the width and height.
    const double w = canvas.width() - 2 * reachX, h = canvas.height() - 2 * reachY;
    {
        Gradient g =
            Gradient::linear(0, 0, 0, h, {{0, hex(0x50308F)}, {0.55, hex(0x35226F)}, {1, pal::night}});
        g.use(cr);
        cairo_paint(cr);
    }
    {
        Gradient g =
            Gradient::radial(glowX, glowY, 0, w * 0.55,
                             {{0, pal::gold, 0.30}, {0.35, pal::coral, 0.10}, {1, pal::violet, 0.0}});
        g.use(cr);
        cairo_paint(cr);
    }
    // Soft rays from the glow give the screens some movement without any animation.
    {
        cairo_save(cr);
        const int rays = 18;
        // The rays run twice as far as their gradient, which is fully transparent from 0.6 of the
        // width, so their straight outer ends never show.
        const double reach = w * 1.2;
        for (int i = 0; i < rays; ++i) {
            // Eighteen rays are 20 degrees apart and each is 9 degrees wide, leaving 11 degrees of
            // plain sky between them.
            const double a0 = i * 2 * std::numbers::pi / rays, a1 = a0 + std::numbers::pi / rays * 0.9;
            cairo_move_to(cr, glowX, glowY);
            cairo_line_to(cr, glowX + reach * std::cos(a0), glowY + reach * std::sin(a0));
            cairo_line_to(cr, glowX + reach * std::cos(a1), glowY + reach * std::sin(a1));
            cairo_close_path(cr);
        }
        Gradient g =
            Gradient::radial(glowX, glowY, 20, w * 0.6, {{0, pal::white, 0.07}, {1, pal::white, 0.0}});
        g.use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // This call does not depend on the reach, so the same seed and design size give the design
    // area the same stars with or without margins. The tiny rectangle keeps stars off the centre
    // of the glow.
    scatterStars(canvas, seed, {0, 0, w, h * 0.8}, 90, {glowX - 1, glowY - 1, 2, 2});
    if (reachX > 0 || reachY > 0) {
        // Past the design the stars go all the way down, so the ground of a sky without hills
        // is not one flat colour.
        const Rect around{-reachX, -reachY, w + 2 * reachX, h + 2 * reachY};
        // The first call puts 90 stars on 0.8 of the design's area, so 1.25 is the whole design
        // measured in that unit and is taken off. For an 800 by 480 design with a reach of 160 and
        // 60, the ratio is 2.1875, which leaves 0.9375 and a count of 84. Those that land inside
        // the design are skipped.
        const int count = static_cast<int>(90 * (around.w * around.h / (w * h * 0.8) - 1.25));
        // The altered seed gives the margins a sequence of their own instead of repeating the
        // design's stars.
        scatterStars(canvas, seed ^ 0xA5A5A5u, around, count, {0, 0, w, h});
    }
    if (!hills) return;
    // Two layers of rolling hills close the picture at the bottom.
    auto hill = [&](double base, double amp, double phase, Rgb top, Rgb bottom) {
        cairo_new_path(cr);
        // The outline starts and ends at the bottom corners of the whole canvas, margins included,
        // so the hill is closed below its crest.
        cairo_move_to(cr, -reachX, h + reachY);
        for (int x = -static_cast<int>(reachX); x <= static_cast<int>(w + reachX); x += 8) {
            // The wave depends on the position relative to the design width, not the canvas width,
            // so margins extend the crest without changing it inside the design. The weights add
            // up to 1, which keeps the crest within the amplitude on either side of the base.
            const double y = base - amp * (0.6 * std::sin(x / w * 2 * std::numbers::pi * 1.3 + phase) +
                                           0.4 * std::sin(x / w * 2 * std::numbers::pi * 2.7 + phase * 2.1));
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, w + reachX, h + reachY);
        cairo_close_path(cr);
        fillVertical(cr, base - amp, h, top, bottom);
        cairo_new_path(cr);
    };
    // The farther, lighter layer goes first so that the nearer one overlaps it. In a design 480
    // high their crests stay within 412 to 444 and 442 to 466.
    hill(h - 52, 16, 0.7, hex(0x3C2A7A), hex(0x231852));
    hill(h - 26, 12, 2.4, hex(0x2C1F60), hex(0x160F33));
    // A nearer ridge below the design's bottom edge, never reaching into the design.
    if (reachY > 0) hill(h + reachY * 0.5, 8, 4.1, hex(0x221850), hex(0x0E0A26));
}

void scatterStars(Canvas& canvas, std::uint32_t seed, Rect area, int count, Rect keepClear) {
    cairo_t* cr = canvas.cr();
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // All random values for a star are drawn before the keep-clear test. A skipped star
        // therefore uses up as many draws as a painted one, and moving the clear area does not
        // shift the stars that follow. Skipped stars are not replaced, so the count is an upper
        // limit.
        const double x = rng.uniform(area.x, area.x + area.w);
        const double y = rng.uniform(area.y, area.y + area.h);
        const double size = rng.uniform(0.6, 1.8);
        const double alpha = rng.uniform(0.25, 0.8);
        const bool twinkle = rng.below(9) == 0;
        if (x > keepClear.x && x < keepClear.x + keepClear.w && y > keepClear.y &&
            y < keepClear.y + keepClear.h) {
            continue;
        }
        if (twinkle) {
            const double s = size * 3.5;
            Gradient glow = Gradient::radial(x, y, 0, s * 2.2, {{0, pal::white, 0.35}, {1, pal::white, 0.0}});
            glow.use(cr);
            circle(cr, x, y, s * 2.2);
            cairo_fill(cr);
            sparkle(cr, x, y, s);
            setColour(cr, pal::white, 0.9);
            cairo_fill(cr);
        } else {
            circle(cr, x, y, size);
            setColour(cr, pal::cream, alpha);
            cairo_fill(cr);
        }
    }
}

Rect candyButton(Canvas& canvas, Rect b, const ButtonLook& look) {
    cairo_t* cr = canvas.cr();
    const double lip = look.pressed ? 1.5 : look.lip;
    // Pressing moves the face down while the button's bottom stays put. With a height of 60 and a
    // lip of 6, the face spans 0 to 54 at rest; pressed, the lip shrinks to 1.5 and the face spans
    // 4.5 to 58.5.
    const double drop = look.lip - lip;
    const Rect face{b.x, b.y + drop, b.w, b.h - look.lip};
    const Rgb base = look.pressed ? darker(look.base, 0.14) : look.base;
    const double r = look.radius;

    softShadow(
        canvas, [&](cairo_t* c) { roundedRect(c, b.x + 1, b.y + drop + 2, b.w - 2, b.h - drop - 2, r); }, 0,
        look.pressed ? 1 : 2.5, look.pressed ? 3 : 5, pal::ink, look.pressed ? 0.35 : 0.45);

    // The lip: the side of the button seen below its face.
    roundedRect(cr, b.x, b.y + drop + lip, b.w, b.h - look.lip, r);
    fillVertical(cr, b.y + drop + lip, b.y + b.h, darker(base, 0.30), darker(base, 0.50));
    setColour(cr, darker(base, 0.62));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    roundedRect(cr, face.x, face.y, face.w, face.h, r);
    {
        Gradient g = Gradient::linear(0, face.y, 0, face.y + face.h,
                                      {{0, lighter(base, 0.35)}, {0.5, base}, {1, darker(base, 0.10)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(base, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    // A bright rim along the top edge and a glossy dome over the upper half.
    cairo_save(cr);
    roundedRect(cr, face.x + 1.5, face.y + 1.5, face.w - 3, face.h - 3, r - 1.5);
    cairo_clip(cr);
    // Clipping used up the path, so the same outline is added again for the stroke. The clip hides
    // the outer half of the line and leaves a rim 0.75 wide inside the edge.
    roundedRect(cr, face.x + 1.5, face.y + 1.5, face.w - 3, face.h - 3, r - 1.5);
    setColour(cr, pal::white, look.pressed ? 0.15 : 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double inset = std::min(r * 0.45, 6.0);
    gloss(cr, face.x + inset, face.y + 2.5, face.w - 2 * inset, face.h * 0.46, r * 0.8,
          look.pressed ? 0.22 : 0.55);
    cairo_restore(cr);
    // The face, not the full bounds, is returned, so content centred on it moves down with a
    // pressed button.
    return face;
}

Rect ribbon(Canvas& canvas, double cx, double cy, double w, double h, Rgb colour) {
    cairo_t* cr = canvas.cr();
    const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    const double tail = h * 0.9, drop = h * 0.35, notch = h * 0.35;
    auto tails = [&](cairo_t* c) {
        for (int side = -1; side <= 1; side += 2) {
            // The tail starts 0.4 of the height inside the band, where the band will cover it. For
            // a height of 50 it runs from 20 inside the band's end to 52 outside it.
            const double inner = side < 0 ? x0 + h * 0.4 : x1 - h * 0.4;
            const double outer = inner + side * tail * 1.6;
            cairo_move_to(c, inner, y0 + drop);
            cairo_line_to(c, outer, y0 + drop);
            // The notch point is pulled back towards the band at half the tail's height, which
            // cuts the swallowtail.
            cairo_line_to(c, outer + side * -notch, y1 + drop - h / 2);
            cairo_line_to(c, outer, y1 + drop);
            cairo_line_to(c, inner, y1 + drop);
            cairo_close_path(c);
        }
    };
    auto band = [&](cairo_t* c) { roundedRect(c, x0, y0, w, h, 4); };
    // Tails and band are cast as one shape, so the band throws no separate shadow onto its own
    // tails.
    softShadow(
        canvas,
        [&](cairo_t* c) {
            tails(c);
            band(c);
        },
        0, 3, 6, pal::ink, 0.4);
    tails(cr);
    fillVertical(cr, y0, y1 + drop, darker(colour, 0.25), darker(colour, 0.45));
    // The tails are still the current path after their fill; without this they would be filled
    // again in the fold colour.
    cairo_new_path(cr);
    // The fold where the band turns under into each tail.
    for (int side = -1; side <= 1; side += 2) {
        const double edge = side < 0 ? x0 : x1;
        // The triangle hangs below the band's lower edge and reaches inwards to where the tail
        // begins. For a height of 50 it is 20 wide and 17.5 deep.
        cairo_move_to(cr, edge, y1);
        cairo_line_to(cr, edge + side * -h * 0.4, y1 + drop);
        cairo_line_to(cr, edge + side * -h * 0.4, y1);
        cairo_close_path(cr);
    }
    setColour(cr, darker(colour, 0.6));
    cairo_fill(cr);
    band(cr);
    {
        Gradient g = Gradient::linear(
            0, y0, 0, y1, {{0, lighter(colour, 0.25)}, {0.55, colour}, {1, darker(colour, 0.12)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(colour, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Stitching just inside the edges.
    cairo_save(cr);
    // The dash pattern is set between save and restore, so later strokes on this canvas stay
    // solid.
    const double dash[] = {4.0, 3.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.0);
    setColour(cr, lighter(colour, 0.5), 0.7);
    cairo_move_to(cr, x0 + 6, y0 + 4);
    cairo_line_to(cr, x1 - 6, y0 + 4);
    cairo_move_to(cr, x0 + 6, y1 - 4);
    cairo_line_to(cr, x1 - 6, y1 - 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    return {x0, y0, w, h};
}

void letterDrum(Canvas& canvas, Rect bounds, Rgb rim, const Font* font, std::string_view letter,
                double letterSize) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_translate(cr, bounds.x, bounds.y);
    // Everything up to the letter is drawn in fixed 44 by 60 units. The two scales are
    // independent, so bounds of other proportions stretch the wheel.
    cairo_scale(cr, bounds.w / 44.0, bounds.h / 60.0);

    // Design space is the 44x60 wheel sprite: face centred at (15, 35), ridged bands above and below,
    // and a knurled side gear on the right that says "turn me".
    const double faceL = 1.0, faceR = 33.0, faceT = 13.5, faceB = 55.5, cy = 35.0;
    auto body = [&](cairo_t* c) { roundedRect(c, 0.5, 0.5, 43, 59, 7); };

    // Cylinder shading: bright around the letter line, dark towards the rolled-away edges.
    auto cylinder = [&](double y0, double y1, Rgb c, double peak) {
        // The brightest stop sits at the peak's relative position, with the plain colour a quarter
        // of the span to either side. For the body, 34.5 of 59 gives about 0.58, so the stops are
        // near 0.33, 0.58 and 0.83. Clamping keeps them in range when the peak is close to an end.
        return Gradient::linear(0, y0, 0, y1,
                                {{0, darker(c, 0.55)},
                                 {std::clamp((peak - y0) / (y1 - y0) - 0.25, 0.0, 1.0), c},
                                 {std::clamp((peak - y0) / (y1 - y0), 0.0, 1.0), lighter(c, 0.45)},
                                 {std::clamp((peak - y0) / (y1 - y0) + 0.25, 0.0, 1.0), c},
                                 {1, darker(c, 0.6)}});
    };

    body(cr);
    {
        Gradient g = cylinder(0.5, 59.5, hex(0x4A5563), cy);
        g.use(cr);
        cairo_fill(cr);
    }
    // Ridges on the top and bottom bands: thin light and dark lines like a milled edge.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    cairo_set_line_width(cr, 0.9);
    for (double y = 2.5; y < 60; y += 2.6) {
        // Ridges in the face's range are left out, with a margin of 1. That leaves four at the
        // top, from 2.5 to 10.3, and two at the bottom, at 57.1 and 59.7.
        if (y > faceT - 1 && y < faceB + 1) continue;
        const double fade = std::abs(y - cy) / 30.0;
        setColour(cr, pal::white, 0.45 * (1 - fade * 0.6));
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 44, y);
        cairo_stroke(cr);
        setColour(cr, pal::ink, 0.55);
        cairo_move_to(cr, 0, y + 1.1);
        cairo_line_to(cr, 44, y + 1.1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // Side gear, tinted with the rim colour.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    // The gear spans 34.5 to 43 across, the same limits as its teeth lines below, and stands out 3
    // above and below the face.
    cairo_rectangle(cr, faceR + 1.5, faceT - 3, 44 - faceR - 2.5, faceB - faceT + 6);
    {
        Gradient g = cylinder(faceT - 3, faceB + 3, rim, cy);
        g.use(cr);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.0);
    for (double y = faceT - 1.5; y < faceB + 3; y += 3.0) {
        setColour(cr, darker(rim, 0.6), 0.8);
        cairo_move_to(cr, faceR + 1.5, y);
        cairo_line_to(cr, 43, y);
        cairo_stroke(cr);
        setColour(cr, lighter(rim, 0.6), 0.6);
        cairo_move_to(cr, faceR + 1.5, y + 1.2);
        cairo_line_to(cr, 43, y + 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    // The face the letter sits on: cream paper on a rolling drum.
    const PathFn facePath = [&](cairo_t* c) {
        roundedRect(c, faceL + 1, faceT, faceR - faceL - 0.5, faceB - faceT, 4);
    };
    facePath(cr);
    {
        Gradient g = Gradient::linear(0, faceT, 0, faceB,
                                      {{0, hex(0xB9A27E)},
                                       {0.3, hex(0xF4E8CF)},
                                       {0.52, hex(0xFFFDF5)},
                                       {0.8, hex(0xF1E2C4)},
                                       {1, hex(0xA48C68)}});
        g.use(cr);
        cairo_fill(cr);
    }
    innerShadow(canvas, facePath, 0, 1, 3, pal::ink, 0.45);
    facePath(cr);
    setColour(cr, pal::ink, 0.7);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);

    // Outline of the whole wheel so it stands off any background.
    body(cr);
    setColour(cr, pal::ink, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // A null font or an empty letter gives a blank wheel.
    if (font && !letter.empty()) {
        // The letter is drawn outside the scaled state so that unequal scales cannot distort its
        // glyphs. Its size follows the vertical scale alone, and its position is converted by
        // hand: in bounds of 88 by 120 it is centred 30 across and 70 down. The new save pairs
        // with the final restore.
        cairo_restore(cr);
        cairo_save(cr);
        const double sx = bounds.w / 44.0, sy = bounds.h / 60.0;
        TextStyle s;
        s.size = letterSize * sy;
        s.top = lighter(pal::letterRed, 0.15);
        s.bottom = darker(pal::letterRed, 0.1);
        drawTextMiddle(canvas, *font, letter, bounds.x + 15 * sx, bounds.y + 35 * sy, s);
    }
    cairo_restore(cr);
}

void lightPool(Canvas& c, double cx, double cy, double r, Rgb colour, double strength) {
    cairo_t* cr = c.cr();
    // The light falls off quickly and is gone exactly at the circle's edge, so no rim shows. A
    // strength of 0.5 is down to 0.2 at 40 percent of the radius.
    Gradient g = Gradient::radial(cx, cy, 0, r,
                                  {{0, colour, strength}, {0.4, colour, strength * 0.4}, {1, colour, 0.0}});
    g.use(cr);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
}

void padlock(Canvas& canvas, double cx, double cy, double size, Rgb body) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    const double bw = size * 0.8, bh = size * 0.58;
    // The body is lined up with the bottom of the size and the middle of the hoop's stroke with
    // its top. For a size of 40 the body spans 3.2 above the centre to 20 below it, and the arc's
    // centre is 10.4 above.
    const double bx = cx - bw / 2, by = cy + size / 2 - bh;
    const double shackleR = bw * 0.3;
    const double top = cy - size / 2 + shackleR;
    auto shackle = [&](cairo_t* c) {
        // Starting a new sub-path stops the arc from being joined to an earlier point. The arc
        // runs over the top and on into the right leg; the left leg is a separate piece. Both legs
        // end 2 below the body's top edge, where the body is painted over them.
        cairo_new_sub_path(c);
        cairo_arc(c, cx, top, shackleR, std::numbers::pi, 2 * std::numbers::pi);
        cairo_line_to(c, cx + shackleR, by + 2);
        cairo_move_to(c, cx - shackleR, by + 2);
        cairo_line_to(c, cx - shackleR, top);
    };
    softShadow(
        canvas, [&](cairo_t* c) { roundedRect(c, bx, by, bw, bh, size * 0.1); }, 0, 2, 4, pal::ink, 0.5);
    // Shackle: a thick steel hoop drawn in two strokes for a rounded metal look.
    shackle(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColour(cr, darker(pal::steel, 0.45));
    cairo_set_line_width(cr, size * 0.16);
    // The path is kept so that the lighter line, half as wide, runs along the middle of the dark
    // one. At a size of 40 that leaves 1.6 of dark steel on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, pal::steelLight);
    cairo_set_line_width(cr, size * 0.08);
    cairo_stroke(cr);

    roundedRect(cr, bx, by, bw, bh, size * 0.1);
    {
        Gradient g = Gradient::linear(0, by, 0, by + bh,
                                      {{0, lighter(body, 0.4)}, {0.5, body}, {1, darker(body, 0.3)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(body, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    gloss(cr, bx + 2, by + 1.5, bw - 4, bh * 0.42, size * 0.08, 0.45);

    // Keyhole.
    const double kx = cx, ky = by + bh * 0.45;
    circle(cr, kx, ky, size * 0.075);
    cairo_move_to(cr, kx - size * 0.045, ky);
    cairo_line_to(cr, kx - size * 0.07, ky + size * 0.17);
    cairo_line_to(cr, kx + size * 0.07, ky + size * 0.17);
    cairo_line_to(cr, kx + size * 0.045, ky);
    cairo_close_path(cr);
    setColour(cr, darker(body, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
