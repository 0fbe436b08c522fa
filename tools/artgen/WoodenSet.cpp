/*
 * Paints the wooden door's room and its two wings in 800x480 design units and writes them as PNGs
 * through the ArtContext. background() runs the painters back to front on one canvas, so each one
 * may overlap what came before it, and the order of calls decides what hides what. The bands it
 * passes meet at y 300 and y 372, and doorCasing() repeats 372 as a literal, so these numbers must
 * change together. wing() is not called here but handed to writeWings(). Random detail comes from
 * constant seeds, so the runs at both output scales lay out the same boards, books and leaves.
 */
#include <cmath>
#include <numbers>

#include "DoorKit.h"
#include "Rng.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Surround.h"
#include "Textures.h"

namespace artgen {

namespace {

constexpr Rgb wallpaper = hex(0x5E3F86);

// Works from back to front, with the moulding last: the first row of diamonds reaches from 10 to
// 22 px below the ceiling, and the moulding hides its top.
void wallpaperWall(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    {
        Gradient g =
            Gradient::linear(0, a.y, 0, a.y + a.h,
                             {{0, darker(wallpaper, 0.25)}, {0.45, wallpaper}, {1, darker(wallpaper, 0.1)}});
        g.use(cr);
        cairo_rectangle(cr, a.x, a.y, a.w, a.h);
        cairo_fill(cr);
    }
    // Damask-like stripes: a thin gold line and a column of small diamonds every 40 px.
    for (double x = a.x + 20; x < a.x + a.w; x += 40) {
        // The lines cover x - 9 to x - 7 and x + 7 to x + 9, so the diamonds, 4 px to either side
        // of x, run midway between them.
        setColour(cr, pal::gold, 0.10);
        cairo_rectangle(cr, x - 9, a.y, 2, a.h);
        cairo_rectangle(cr, x + 7, a.y, 2, a.h);
        cairo_fill(cr);
        for (double y = a.y + 16; y < a.y + a.h; y += 32) {
            cairo_move_to(cr, x, y - 6);
            cairo_line_to(cr, x + 4, y);
            cairo_line_to(cr, x, y + 6);
            cairo_line_to(cr, x - 4, y);
            cairo_close_path(cr);
            setColour(cr, pal::gold, 0.16);
            cairo_fill(cr);
        }
    }
    // Crown moulding along the ceiling.
    cairo_rectangle(cr, a.x, a.y, a.w, 16);
    fillVertical(cr, a.y, a.y + 16, pal::woodLight, pal::woodDark);
    // fillVertical leaves its path in place. Without this call the next rectangle would join the
    // moulding's, and the ink would darken both.
    cairo_new_path(cr);
    setColour(cr, pal::ink, 0.35);
    cairo_rectangle(cr, a.x, a.y + 16, a.w, 3);
    cairo_fill(cr);
}

void wainscot(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    woodGrain(c, a, darker(pal::wood, 0.2), 71, false, 6);
    // Draws whole panels only. Across 800 px they start at 8, 78 and so on up to 708, which ends
    // at 768; the next would end at 838, so the rest of the wall stays plain.
    for (double x = a.x + 8; x + 60 <= a.x + a.w; x += 70) {
        const Rect p{x, a.y + 12, 60, a.h - 22};
        roundedRect(cr, p.x, p.y, p.w, p.h, 2);
        setColour(cr, pal::ink, 0.12);
        cairo_fill(cr);
        bevel(c, p, 2, 4, false, 1.2);
    }
    // Chair rail on top, skirting at the bottom.
    cairo_rectangle(cr, a.x, a.y - 4, a.w, 9);
    // The rail starts 4 px above the panelling, so it covers the joint with the wallpaper: y 296
    // to 305 over a joint at 300.
    fillVertical(cr, a.y - 4, a.y + 5, pal::woodLight, pal::wood);
    cairo_new_path(cr);
    setColour(cr, pal::ink, 0.4);
    cairo_rectangle(cr, a.x, a.y + 5, a.w, 2);
    cairo_fill(cr);
}

// Lays rows until the area is covered, and the last may run past it. For a height of 108 the rows
// are 18, 22, 26, 30 and 34 px, 130 in all, so the canvas edge cuts off the last 22.
void floorboards(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    Rng rng(404);
    double y = a.y;
    int row = 0;
    while (y < a.y + a.h) {
        const double h = 18 + row * 4.0;  // boards widen towards the viewer
        // Each row starts up to 120 px left of the canvas edge, which staggers the joints from row
        // to row.
        double x = -rng.uniform(0, 120);
        while (x < a.x + a.w) {
            const double w = rng.uniform(150, 260);
            woodGrain(c, {x, y, w, h}, mix(pal::wood, pal::woodLight, rng.uniform(0, 0.5)), rng.next(), false,
                      5);
            setColour(cr, pal::ink, 0.5);
            // The line reaches half a pixel into the next board, which is painted afterwards and
            // covers that part again.
            cairo_rectangle(cr, x + w - 1, y, 1.5, h);
            cairo_fill(cr);
            x += w;
        }
        setColour(cr, pal::ink, 0.45);
        cairo_rectangle(cr, a.x, y + h - 1.5, a.w, 1.5);
        cairo_fill(cr);
        y += h;
        ++row;
    }
    // The far end of the floor sits in shadow under the wall.
    Gradient g = Gradient::linear(0, a.y, 0, a.y + 40, {{0, pal::ink, 0.5}, {1, pal::ink, 0.0}});
    g.use(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, 40);
    cairo_fill(cr);
}

// Builds the frame outwards from layout::opening, so it follows the opening if that moves. Later
// parts overlap earlier ones: plinths over the posts, the threshold over the plinths, and the
// reveal last.
void doorCasing(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rect& o = layout::opening;
    // The frame is 20 px wide at the sides and 22 px high at the top. Its height is worked out
    // backwards from 372, the top of the floor, so its foot stays there whatever the opening's y.
    const Rect outer{o.x - 20, o.y - 22, o.w + 40, 372 - (o.y - 22)};
    softShadow(
        c, [&](cairo_t* k) { cairo_rectangle(k, outer.x - 10, outer.y - 16, outer.w + 20, outer.h + 16); }, 4,
        6, 14, pal::ink, 0.6);
    // Casing boards: two uprights and a head, mitred by drawing the head last.
    // Darker than the wings so the closed door reads as set into its frame.
    const Rgb casing = mix(pal::wood, pal::woodDark, 0.55);
    // The head spans the full width and the uprights butt up under it, like a real casing.
    const Rect head{outer.x, outer.y, outer.w, 22};
    // The posts start where the head ends, which is the top of the opening, and their inner edges
    // lie flush with its sides.
    const Rect leftPost{outer.x, outer.y + 22, 20, outer.h - 22};
    const Rect rightPost{o.x + o.w, outer.y + 22, 20, outer.h - 22};
    woodGrain(c, leftPost, casing, 11, true, 4);
    woodGrain(c, rightPost, casing, 12, true, 4);
    woodGrain(c, head, casing, 13, false, 4);
    bevel(c, leftPost, 0, 4, true);
    bevel(c, rightPost, 0, 4, true);
    bevel(c, head, 0, 4, true);
    setColour(cr, pal::ink, 0.45);
    cairo_rectangle(cr, outer.x, outer.y + 22, outer.w, 2);
    cairo_fill(cr);
    // Cornice above the head.
    const Rect cornice{outer.x - 10, outer.y - 16, outer.w + 20, 16};
    woodGrain(c, cornice, pal::wood, 14, false, 4);
    {
        Gradient g = Gradient::linear(0, cornice.y, 0, cornice.y + cornice.h,
                                      {{0, pal::white, 0.35}, {0.3, pal::white, 0.0}, {1, pal::ink, 0.45}});
        g.use(cr);
        cairo_rectangle(cr, cornice.x, cornice.y, cornice.w, cornice.h);
        cairo_fill(cr);
    }
    // Keystone-like carved plaque in the middle of the head.
    roundedRect(cr, o.cx() - 22, outer.y + 3, 44, 16, 4);
    // The path survives this fill, and the stroke below relies on that to outline the plaque.
    fillVertical(cr, outer.y + 3, outer.y + 19, pal::brass, darker(pal::brass, 0.35));
    setColour(cr, pal::ink, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    star(cr, o.cx(), outer.y + 11, 5.5, 2.4, 5, 0);
    setColour(cr, pal::woodDark);
    cairo_fill(cr);
    // Plinth blocks at the foot of the casing.
    for (double x : {outer.x - 3, o.x + o.w - 3}) {
        // A block is 26 px wide against a 20 px post, so it sticks out 3 px on both sides, and it
        // stands on the floor line: 346 + 26 = 372.
        const Rect p{x, 346, 26, 26};
        woodGrain(c, p, pal::woodDark, 15, true, 4);
        bevel(c, p, 0, 3, true);
    }
    // Threshold below the opening.
    woodGrain(c, {o.x - 2, o.y + o.h, o.w + 4, 372 - (o.y + o.h) + 2}, pal::woodLight, 16, false, 3);
    setColour(cr, pal::ink, 0.5);
    cairo_rectangle(cr, o.x, o.y + o.h, o.w, 2);
    cairo_fill(cr);
    // Dark reveal right around the opening, the depth of the wall.
    cairo_rectangle(cr, o.x - 3, o.y - 3, o.w + 6, o.h + 3);
    // With the even-odd rule this second rectangle cuts a hole in the first, leaving a 3 px band
    // at the left, top and right. Both end at the same y, so there is no band above the threshold.
    cairo_rectangle(cr, o.x, o.y, o.w, o.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, pal::ink, 0.8);
    cairo_fill(cr);
    // The fill rule stays set on the context, so it goes back to cairo's default before the next
    // painter fills overlapping shapes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// (cx, cy) lies inside the glass shade, which spans cy - 18 to cy + 8. The light goes down first
// so that the fixture stays crisp on top of it.
void sconce(Canvas& c, double cx, double cy) {
    cairo_t* cr = c.cr();
    lightPool(c, cx, cy + 6, 95, hex(0xFFD27A), 0.45);
    // Brass back plate and arm.
    roundedRect(cr, cx - 6, cy + 14, 12, 30, 5);
    fillVertical(cr, cy + 14, cy + 44, pal::brass, darker(pal::brass, 0.4));
    // Drops the plate's path, which the stroke below would otherwise outline along with the arm.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 30);
    cairo_curve_to(cr, cx + 10, cy + 30, cx + 10, cy + 14, cx, cy + 10);
    setColour(cr, darker(pal::brass, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Glass shade, glowing.
    cairo_move_to(cr, cx - 9, cy - 18);
    cairo_line_to(cr, cx + 9, cy - 18);
    cairo_line_to(cr, cx + 15, cy + 8);
    cairo_line_to(cr, cx - 15, cy + 8);
    cairo_close_path(cr);
    {
        Gradient g = Gradient::linear(0, cy - 18, 0, cy + 8, {{0, hex(0xFFF6D8)}, {1, hex(0xFFC25A)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(pal::brass, 0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // This rim covers cy + 7 to cy + 12, hiding both the lower edge of the glass and the top of
    // the arm at cy + 10.
    roundedRect(cr, cx - 16, cy + 7, 32, 5, 2);
    fillVertical(cr, cy + 7, cy + 12, pal::brass, darker(pal::brass, 0.4));
    cairo_new_path(cr);
}

// The shelf is meant to run off the right of the canvas: with x 714 and width 100 it ends at 814,
// beyond 800, so only its left upright shows.
void bookshelf(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    softShadow(
        c, [&](cairo_t* k) { cairo_rectangle(k, a.x, a.y, a.w + 20, a.h); }, -4, 4, 12, pal::ink, 0.6);
    woodGrain(c, a, pal::woodDark, 21, true, 5);
    // The width is not reduced for the 8 px upright, so the dark interior runs past the right edge
    // and no second upright is left standing.
    const Rect inside{a.x + 8, a.y + 10, a.w, a.h - 20};
    setColour(cr, darker(pal::woodDark, 0.45));
    cairo_rectangle(cr, inside.x, inside.y, inside.w, inside.h);
    cairo_fill(cr);
    Rng rng(2024);
    const Rgb spines[] = {pal::coral, pal::teal,   pal::gold,   pal::sky,
                          pal::leaf,  pal::violet, pal::orange, pal::cream};
    const double shelfH = 62;
    // A shelf needs more than 10 px of interior to start. With the interior from 50 to 370,
    // shelves start at 50, 112, 174, 236 and 298; one at 360 is refused.
    for (double y = inside.y; y + 10 < inside.y + inside.h; y += shelfH) {
        double x = inside.x + 2;
        while (x < a.x + a.w) {
            // The tallest book is 62 * 0.82, about 50.8 px, and stands 54 px below the shelf's
            // top, so it stays clear of the board above, which ends 1 px below that top.
            const double w = rng.uniform(8, 14), h = rng.uniform(shelfH * 0.6, shelfH * 0.82);
            const Rgb col = darker(spines[rng.below(8)], 0.15);
            const bool lean = rng.below(7) == 0;
            cairo_save(cr);
            // Puts the origin at the book's bottom left corner, so a leaning book pivots on its
            // foot and the spine's gradient turns with it. The save and restore keep this from
            // reaching the next book.
            cairo_translate(cr, x, y + shelfH - 8);
            if (lean) cairo_rotate(cr, -0.12);
            cairo_rectangle(cr, 0, -h, w, h);
            {
                Gradient g = Gradient::linear(0, 0, w, 0,
                                              {{0, lighter(col, 0.25)}, {0.4, col}, {1, darker(col, 0.4)}});
                g.use(cr);
                cairo_fill(cr);
            }
            setColour(cr, pal::gold, 0.7);
            cairo_rectangle(cr, 1, -h + 6, w - 2, 2);
            cairo_rectangle(cr, 1, -12, w - 2, 2);
            cairo_fill(cr);
            cairo_restore(cr);
            // A leaning book tips to the left, over its neighbour, and is followed by a wider gap.
            x += w + (lean ? 4 : 0.5);
        }
        // The shelf board itself.
        woodGrain(c, {a.x, y + shelfH - 8, a.w, 9}, pal::wood, rng.next(), false, 3);
        setColour(cr, pal::ink, 0.45);
        cairo_rectangle(cr, a.x, y + shelfH + 1, a.w, 3);
        cairo_fill(cr);
    }
    bevel(c, a, 0, 5, true);
}

// (cx, floorY) is the middle of the pot's foot. The leaves are drawn before the pot, so that its
// rim hides the point they all grow from.
void pottedPlant(Canvas& c, double cx, double floorY) {
    cairo_t* cr = c.cr();
    softShadow(
        c, [&](cairo_t* k) { ellipse(k, cx, floorY, 30, 7); }, 0, 0, 6, pal::ink, 0.6);
    Rng rng(77);
    // Leaves fan out from the pot.
    for (int i = 0; i < 11; ++i) {
        // The leaves are 0.2 radians apart around straight up, which is -pi/2 as y grows
        // downwards. i = 0 leans 1 radian left and i = 10 leans 1 radian right, give or take 0.05.
        const double ang = -std::numbers::pi / 2 + (i - 5) * 0.2 + rng.uniform(-0.05, 0.05);
        const double len = rng.uniform(55, 95);
        const double bx = cx, by = floorY - 44;
        const double tx = bx + len * std::cos(ang), ty = by + len * std::sin(ang);
        // A 9 px offset at right angles to the leaf. The outward curve adds it and the return
        // curve subtracts it, which gives the leaf its width.
        const double nx = -std::sin(ang) * 9, ny = std::cos(ang) * 9;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + nx + (tx - bx) * 0.3, by + ny + (ty - by) * 0.3, tx + nx * 0.5, ty + ny * 0.5,
                       tx, ty);
        cairo_curve_to(cr, tx - nx * 0.5, ty - ny * 0.5, bx - nx + (tx - bx) * 0.3, by - ny + (ty - by) * 0.3,
                       bx, by);
        const Rgb leafCol = mix(darker(pal::leaf, 0.35), pal::leaf, rng.uniform(0, 1));
        Gradient g =
            Gradient::linear(bx, by, tx, ty, {{0, darker(leafCol, 0.3)}, {1, lighter(leafCol, 0.15)}});
        g.use(cr);
        cairo_fill_preserve(cr);
        setColour(cr, darker(pal::leaf, 0.6), 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Terracotta pot.
    cairo_move_to(cr, cx - 24, floorY - 46);
    cairo_line_to(cr, cx + 24, floorY - 46);
    cairo_line_to(cr, cx + 18, floorY);
    cairo_line_to(cr, cx - 18, floorY);
    cairo_close_path(cr);
    {
        Gradient g = Gradient::linear(cx - 24, 0, cx + 24, 0,
                                      {{0, hex(0xB5532B)}, {0.35, hex(0xE07A45)}, {1, hex(0x7F3518)}});
        g.use(cr);
        cairo_fill(cr);
    }
    roundedRect(cr, cx - 27, floorY - 52, 54, 10, 3);
    {
        Gradient g = Gradient::linear(cx - 27, 0, cx + 27, 0,
                                      {{0, hex(0xC4603A)}, {0.35, hex(0xF08C58)}, {1, hex(0x8A3C1C)}});
        g.use(cr);
        cairo_fill(cr);
    }
}

void wheelTray(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rect t = layout::wheelRow;
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, t.x, t.y, t.w, t.h, 10); }, 0, 6, 12, pal::ink, 0.65);
    roundedRect(cr, t.x, t.y, t.w, t.h, 10);
    // The clip trims the square-cornered grain to the rounded outline and uses up the path. It has
    // to be undone before the bevel and the well are drawn.
    cairo_save(cr);
    cairo_clip(cr);
    woodGrain(c, t, pal::wood, 31, false, 4);
    cairo_restore(cr);
    bevel(c, t, 10, 4, true);
    // The well is inset 8 px at the sides, 6 at the top and 8 at the bottom, leaving a slightly
    // heavier lower lip.
    const Rect well{t.x + 8, t.y + 6, t.w - 16, t.h - 14};
    roundedRect(cr, well.x, well.y, well.w, well.h, 6);
    setColour(cr, darker(pal::woodDark, 0.35));
    cairo_fill(cr);
    innerShadow(
        c, [&](cairo_t* k) { roundedRect(k, well.x, well.y, well.w, well.h, 6); }, 0, 3, 6, pal::ink, 0.8);
}

// The plant and bookshelf come after the floor because they stand on it, and the casing follows so
// that its threshold can lap 2 px over the boards. punchOpening() comes after every painter and
// before both outputs, which share this canvas.
void background(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    // An opaque base first, so no seam between the parts drawn on top can leave a see-through pixel.
    setColour(c.cr(), pal::woodDark);
    cairo_paint(c.cr());
    wallpaperWall(c, {0, 0, 800, 300});
    sconce(c, 288, 150);
    wainscot(c, {0, 300, 800, 72});
    floorboards(c, {0, 372, 800, 108});
    pottedPlant(c, 36, 428);
    bookshelf(c, {714, 40, 100, 340});
    doorCasing(c);
    wheelTray(c);
    punchOpening(c);
    ctx.out.png("Level1to20/bg5.png", c);
    writeFoldedSurround(ctx, c, "Level1to20/bg5");
}

// Paints one wing across w.x to w.x + w.w and from y 0 to layout::panelH. `left` mirrors the
// hinges and knob; anything new that belongs to one side must follow it too.
void wing(Canvas& c, Rect w, bool left) {
    cairo_t* cr = c.cr();
    // Two vertical planks per wing, over a solid base so their anti-aliased joint stays opaque.
    setColour(cr, pal::wood);
    // Fills the whole canvas, not just w, so it has to come before everything else.
    cairo_paint(cr);
    woodGrain(c, {w.x, 0, w.w / 2, layout::panelH}, pal::woodLight, left ? 41 : 42, true, 4);
    woodGrain(c, {w.x + w.w / 2, 0, w.w / 2, layout::panelH}, mix(pal::woodLight, pal::wood, 0.35),
              left ? 43 : 44, true, 4);
    setColour(cr, pal::ink, 0.35);
    cairo_rectangle(cr, w.x + w.w / 2 - 0.5, 0, 1.2, layout::panelH);
    cairo_fill(cr);
    // Sunk panels with raised fields, top and bottom.
    for (const Rect p : {Rect{w.x + 9, 18, w.w - 18, 96}, Rect{w.x + 9, 128, w.w - 18, 104}}) {
        roundedRect(cr, p.x, p.y, p.w, p.h, 3);
        setColour(cr, pal::woodDark, 0.25);
        cairo_fill(cr);
        bevel(c, p, 3, 4, false, 1.3);
        // The raised field sits 6 px inside the sunk panel; the bool is what turns the bevel from
        // sunk to raised.
        bevel(c, {p.x + 6, p.y + 6, p.w - 12, p.h - 12}, 2, 3, true, 1.0);
    }
    // Iron strap hinges on the outer edge, ending in a round leaf.
    for (double y : {34.0, 206.0}) {
        // Hinge positions are measured inwards from the outer edge: x0 is that edge and dir points
        // towards the seam. On the right wing the strap starts at x0 - 34, which keeps its width
        // positive.
        const double x0 = left ? w.x : w.x + w.w, dir = left ? 1 : -1;
        auto strap = [&](cairo_t* k) {
            cairo_rectangle(k, left ? x0 : x0 - 34, y - 5, 34, 10);
            circle(k, x0 + dir * 36, y, 7);
        };
        // One lambda supplies both the shadow's shape and the iron itself, so the two cannot drift
        // apart.
        softShadow(c, strap, 0, 2, 3, pal::ink, 0.55);
        strap(cr);
        fillVertical(cr, y - 7, y + 7, hex(0x5A5C66), hex(0x23242B));
        // Clears the strap's path, or the dark fill meant for the small circle would cover the
        // whole hinge.
        cairo_new_path(cr);
        circle(cr, x0 + dir * 36, y, 3.5);
        setColour(cr, hex(0x17181D));
        cairo_fill(cr);
        for (double k : {7.0, 22.0}) rivet(c, x0 + dir * k, y, 1.8, hex(0x9A9CA5));
    }
    // Brass knob beside the seam.
    const double kx = left ? w.x + w.w - 11 : w.x + 11, ky = 125;
    softShadow(
        c, [&](cairo_t* k) { circle(k, kx, ky, 6); }, 1, 3, 4, pal::ink, 0.6);
    roundedRect(cr, kx - 4, ky - 12, 8, 24, 4);
    fillVertical(cr, ky - 12, ky + 12, pal::brass, darker(pal::brass, 0.5));
    cairo_new_path(cr);
    rivet(c, kx, ky, 5.5, pal::brass);
    // Edge light on the seam side and the frame's shade on the outer edges.
    const double sx = left ? w.x + w.w - 2 : w.x;
    // This strip is 2 px wide and lies just inside the edge where the wings meet: the right edge
    // of the left wing, the left edge of the right one.
    setColour(cr, pal::ink, 0.6);
    cairo_rectangle(cr, sx, 0, 2, layout::panelH);
    cairo_fill(cr);
    wingFrameShade(c, w, left);
}

}  // namespace

void makeWoodenSet(ArtContext& ctx) {
    background(ctx);
    writeWings(ctx, "Level1to20/left1.png", "Level1to20/right1.png", wing);
}

}  // namespace artgen
