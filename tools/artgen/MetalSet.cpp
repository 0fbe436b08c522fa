/*
 * Paints the metal door set: a wall scene with floor, door frame and wheel console, and the two
 * door wings that close its opening. background stacks the parts from the opaque base forwards,
 * cuts the opening once they are in place, writes the picture and then derives the surround from
 * the same canvas. The frame, console and wings take their geometry from the shared layout values
 * or from the rectangle they are given, which is what keeps them aligned with each other. The
 * wings are painted by one mirrored function that makeMetalSet hands to writeWings. Textures are
 * driven by constant seeds, and parts that clip restore the cairo state before returning.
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

// Diagonal yellow and black warning stripes filling `area`.
void hazardStripes(Canvas& c, Rect a, double stripe) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_clip(cr);
    setColour(cr, hex(0x1C1F24));
    cairo_paint(cr);
    // Each stripe leans right by the full height of the area, so the loop starts that much further
    // left, plus one period, to fill the upper left corner. For a height of 14 and a stripe of 9
    // it starts 32 left of the area and repeats every 18, which gives yellow and black equal
    // widths.
    for (double x = a.x - a.h - stripe * 2; x < a.x + a.w + a.h; x += stripe * 2) {
        cairo_move_to(cr, x, a.y + a.h);
        cairo_line_to(cr, x + a.h, a.y);
        cairo_line_to(cr, x + a.h + stripe, a.y);
        cairo_line_to(cr, x + stripe, a.y + a.h);
        cairo_close_path(cr);
    }
    setColour(cr, pal::hazard);
    cairo_fill(cr);
    // Shades over both stripe colours, light at the top and dark at the bottom. The clip is still
    // active here, so the paint stays within the area.
    Gradient g = Gradient::linear(0, a.y, 0, a.y + a.h,
                                  {{0, pal::white, 0.25}, {0.5, pal::white, 0.0}, {1, pal::ink, 0.3}});
    g.use(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A glowing tube of light, for the neon trim.
void neonBar(Canvas& c, Rect a, Rgb colour) {
    cairo_t* cr = c.cr();
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, a.x, a.y, a.w, a.h, std::min(a.w, a.h) / 2); }, 0, 0, 10, colour,
        0.9, 2);
    // The tube itself is a pale tint, 65 percent of the way to white, and the full colour shows in
    // the halo beneath it. A radius of half the shorter side gives round ends whether the bar is
    // upright or lying.
    roundedRect(cr, a.x, a.y, a.w, a.h, std::min(a.w, a.h) / 2);
    setColour(cr, lighter(colour, 0.65));
    cairo_fill(cr);
}

void wallPanels(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    Rng rng(0x5C1F1u);
    const double pw = 110, ph = 96;
    for (double y = a.y; y < a.y + a.h; y += ph) {
        // Starting 30 to the left cuts the first column short, so the seams do not begin at the
        // area's edge. There is no clip: on the 800 wide wall the eight columns run from -30 to
        // 850 and the canvas edge trims them.
        for (double x = a.x - 30; x < a.x + a.w; x += pw) {
            const Rect p{x + 1, y + 1, pw - 2, ph - 2};
            brushedMetal(c, p, mix(hex(0x3A4757), hex(0x465567), rng.uniform(0, 1)), rng.next(), false);
            bevel(c, p, 0, 3, true, 0.9);
            for (const auto& [rx, ry] : {std::pair{p.x + 7, p.y + 7},
                                         {p.x + p.w - 7, p.y + 7},
                                         {p.x + 7, p.y + p.h - 7},
                                         {p.x + p.w - 7, p.y + p.h - 7}}) {
                rivet(c, rx, ry, 2.2, pal::steel);
            }
        }
    }
    setColour(cr, hex(0x11161C));
    // Neighbouring panels are each inset by 1, so a gap 2 wide runs from y - 1 to y + 1, and these
    // bars fill it. The upright gaps are left open to what lies beneath, which background paints
    // in the same colour.
    for (double y = a.y; y < a.y + a.h; y += ph) {
        cairo_rectangle(cr, a.x, y - 1, a.w, 2);
    }
    cairo_fill(cr);
}

void vent(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    roundedRect(cr, a.x, a.y, a.w, a.h, 5);
    setColour(cr, hex(0x1A2029));
    cairo_fill(cr);
    bevel(c, a, 5, 3, false, 1.2);
    // Slats are 3.5 high at a pitch of 7, so metal and gap are equal. A vent 90 high gets 11 of
    // them, at offsets 8 to 78.
    for (double y = a.y + 8; y < a.y + a.h - 6; y += 7) {
        roundedRect(cr, a.x + 7, y, a.w - 14, 3.5, 1.5);
        fillVertical(cr, y, y + 3.5, hex(0x0A0D11), hex(0x4A5666));
        cairo_new_path(cr);
    }
}

void keypad(Canvas& c, const Font& font, double cx, double cy) {
    cairo_t* cr = c.cr();
    const Rect k{cx - 24, cy - 40, 48, 80};
    softShadow(
        c, [&](cairo_t* p) { roundedRect(p, k.x, k.y, k.w, k.h, 6); }, 2, 4, 8, pal::ink, 0.7);
    roundedRect(cr, k.x, k.y, k.w, k.h, 6);
    fillVertical(cr, k.y, k.y + k.h, hex(0x5D6B7B), hex(0x2A333E));
    cairo_new_path(cr);
    bevel(c, k, 6, 3, true);
    // Little screen showing the lock state.
    roundedRect(cr, k.x + 6, k.y + 7, k.w - 12, 16, 3);
    setColour(cr, hex(0x06191D));
    cairo_fill(cr);
    TextStyle s;
    s.size = 9;
    s.top = pal::neon;
    s.bottom = pal::neon;
    drawTextMiddle(c, font, "LOCKED", cx, k.y + 15, s);
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            const double bx = k.x + 8 + col * 12, by = k.y + 30 + r * 13;
            roundedRect(cr, bx, by, 9, 9, 2);
            fillVertical(cr, by, by + 9, hex(0x9AA8B8), hex(0x55616F));
            cairo_new_path(cr);
        }
    }
    circle(cr, cx, k.y + k.h - 6, 2.5);
    setColour(cr, hex(0xFF4A4A));
    cairo_fill(cr);
}

void blastFrame(Canvas& c, const Font& font) {
    cairo_t* cr = c.cr();
    const Rect& o = layout::opening;
    const Rect outer{o.x - 26, o.y - 46, o.w + 52, 378 - (o.y - 46)};
    // One outline serves the shadow, the clip for the metal and the dark edge, so the three cannot
    // drift apart. Just the top corners are chamfered; the foot stays square on the floor line at
    // y = 378.
    auto frameShape = [&](cairo_t* k) {
        const double ch = 18;  // chamfer
        cairo_move_to(k, outer.x + ch, outer.y);
        cairo_line_to(k, outer.x + outer.w - ch, outer.y);
        cairo_line_to(k, outer.x + outer.w, outer.y + ch);
        cairo_line_to(k, outer.x + outer.w, outer.y + outer.h);
        cairo_line_to(k, outer.x, outer.y + outer.h);
        cairo_line_to(k, outer.x, outer.y + ch);
        cairo_close_path(k);
    };
    softShadow(c, frameShape, 4, 6, 16, pal::ink, 0.8);
    // The clip must end with the metal fill, because the lamp drawn later rises 14 above the frame
    // and would be cut off.
    cairo_save(cr);
    frameShape(cr);
    cairo_clip(cr);
    brushedMetal(c, outer, hex(0x6E7C8C), 0xF7A3u, true);
    cairo_restore(cr);
    frameShape(cr);
    setColour(cr, hex(0x161B22));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hazard lintel and the lamp above it.
    hazardStripes(c, {o.x - 6, o.y - 22, o.w + 12, 14}, 9);
    // Neon reveal hugging the opening.
    neonBar(c, {o.x - 7, o.y - 6, 4, o.h + 4}, pal::neon);
    neonBar(c, {o.x + o.w + 3, o.y - 6, 4, o.h + 4}, pal::neon);
    // With the even-odd rule the inner rectangle becomes a hole, leaving a dark reveal 3 wide at
    // the sides and 6 high on top, with nothing along the bottom where both rectangles end. The
    // rule stays set in the cairo context, so it is put back to winding for the shapes that
    // follow.
    cairo_rectangle(cr, o.x - 3, o.y - 6, o.w + 6, o.h + 6);
    cairo_rectangle(cr, o.x, o.y, o.w, o.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, hex(0x0B0F14));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Bolts down the uprights.
    for (double y = o.y + 12; y < o.y + o.h; y += 34) {
        rivet(c, o.x - 17, y, 3, pal::steelLight);
        rivet(c, o.x + o.w + 17, y, 3, pal::steelLight);
    }
    // Warning lamp and a stencilled number plate on the header.
    lightPool(c, o.cx(), outer.y - 6, 40, hex(0xFF3B3B), 0.7);
    roundedRect(cr, o.cx() - 16, outer.y - 14, 32, 14, 7);
    fillVertical(cr, outer.y - 14, outer.y, hex(0xFF8A7A), hex(0xC0161B));
    cairo_new_path(cr);
    roundedRect(cr, o.cx() - 20, outer.y - 2, 40, 6, 2);
    fillVertical(cr, outer.y - 2, outer.y + 4, hex(0x8090A0), hex(0x394452));
    cairo_new_path(cr);
    const Rect plate{o.cx() - 30, outer.y + 7, 60, 15};
    roundedRect(cr, plate.x, plate.y, plate.w, plate.h, 3);
    setColour(cr, hex(0x0E141A));
    cairo_fill(cr);
    bevel(c, plate, 3, 2, false);
    TextStyle s;
    s.size = 11;
    s.top = pal::hazard;
    s.bottom = darker(pal::hazard, 0.15);
    drawTextMiddle(c, font, "BAY 07", plate.cx(), plate.cy(), s);
    // Hazard sill.
    hazardStripes(c, {o.x - 2, o.y + o.h, o.w + 4, 378 - (o.y + o.h)}, 7);
}

void grating(Canvas& c, Rect a) {
    cairo_t* cr = c.cr();
    {
        Gradient g = Gradient::linear(0, a.y, 0, a.y + a.h, {{0, hex(0x1A2029)}, {1, hex(0x36414F)}});
        g.use(cr);
        cairo_rectangle(cr, a.x, a.y, a.w, a.h);
        cairo_fill(cr);
    }
    // Perspective lines towards a vanishing point high above the screen centre.
    const double vx = 400;  // lines converge towards the middle of the far wall
    cairo_set_line_width(cr, 2);
    for (double x = -800; x <= 1600; x += 46) {
        // The far end of each line keeps 0.28 of its distance from vx: the line ending at x = -800
        // starts at 64. Spacing thus shrinks from 46 at the front to about 12.9 at the wall, which
        // is why the near ends run well beyond the screen.
        cairo_move_to(cr, vx + (x - vx) * 0.28, a.y);
        cairo_line_to(cr, x, a.y + a.h);
    }
    setColour(cr, hex(0x0C1015), 0.9);
    cairo_stroke(cr);
    for (double t = 0; t < 1; t += 0.2) {
        // Squaring t bunches the cross bars towards the wall. With a height of 96 they lie about
        // 2, 5.8, 17.4, 36.6 and 63.4 below the top, and they thicken from 1.5 to 3.9 as they come
        // nearer.
        const double y = a.y + a.h * t * t + 2;
        cairo_rectangle(cr, a.x, y, a.w, 1.5 + t * 3);
    }
    setColour(cr, hex(0x0C1015), 0.9);
    cairo_fill(cr);
    setColour(cr, pal::neon, 0.18);
    cairo_rectangle(cr, a.x, a.y, a.w, 3);
    cairo_fill(cr);
}

void console(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rect t = layout::wheelRow;
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, t.x, t.y, t.w, t.h, 8); }, 0, 6, 12, pal::ink, 0.7);
    roundedRect(cr, t.x, t.y, t.w, t.h, 8);
    // Cairo does not keep the path in its saved state, so the rounded rectangle set above is still
    // current for the clip, and the restore then lifts the clip for the bevel.
    cairo_save(cr);
    cairo_clip(cr);
    brushedMetal(c, t, hex(0x5A6878), 0xC0C0u, false);
    cairo_restore(cr);
    bevel(c, t, 8, 3, true);
    const Rect well{t.x + 8, t.y + 6, t.w - 16, t.h - 14};
    roundedRect(cr, well.x, well.y, well.w, well.h, 5);
    setColour(cr, hex(0x0D1218));
    cairo_fill(cr);
    innerShadow(
        c, [&](cairo_t* k) { roundedRect(k, well.x, well.y, well.w, well.h, 5); }, 0, 3, 6, pal::ink, 0.9);
    neonBar(c, {well.x + 10, well.y + well.h - 3, well.w - 20, 2}, pal::neon);
}

void background(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    // An opaque base first, so no seam between the parts drawn on top can leave a see-through pixel.
    setColour(c.cr(), hex(0x11161C));
    cairo_paint(c.cr());
    cairo_t* cr = c.cr();
    wallPanels(c, {0, 0, 800, 384});
    {
        // Darkens the wall away from the door, from clear at 100 units to half ink at 600. Drawn
        // before the pipe, vents and keypad, it leaves those undimmed.
        Gradient g = Gradient::radial(500, 220, 100, 600, {{0, pal::ink, 0.0}, {1, pal::ink, 0.5}});
        g.use(cr);
        cairo_rectangle(cr, 0, 0, 800, 384);
        cairo_fill(cr);
    }
    // A pipe with a neon strip running along the top of the wall.
    cairo_rectangle(cr, 0, 18, 800, 16);
    fillVertical(cr, 18, 34, hex(0x8391A1), hex(0x2A333E));
    cairo_new_path(cr);
    neonBar(c, {0, 38, 800, 3}, pal::neon);
    vent(c, {716, 60, 70, 90});
    vent(c, {16, 60, 40, 120});
    grating(c, {0, 384, 800, 96});
    keypad(c, ctx.condensed, 294, 236);
    blastFrame(c, ctx.condensed);
    console(c);
    // Has to follow the drawing calls above, since a part painted afterwards could cover the
    // opening again.
    punchOpening(c);
    ctx.out.png("Level1to20/bg3.png", c);
    writeFoldedSurround(ctx, c, "Level1to20/bg3");
}

void wing(Canvas& c, Rect w, bool left) {
    cairo_t* cr = c.cr();
    brushedMetal(c, {w.x, 0, w.w, layout::panelH}, hex(0x8797A8), left ? 0xA1u : 0xA2u, true);
    // The wings meet at the seam, the right edge of the left wing and the left edge of the right
    // one. Offsets measured from it with dir mirror themselves, so handle and chevrons need no
    // separate case for each side.
    const double seam = left ? w.x + w.w : w.x;
    const double dir = left ? -1 : 1;  // from the seam towards the outer edge
    // Hazard band down the meeting edge.
    hazardStripes(c, {left ? seam - 12 : seam, 0, 12, layout::panelH}, 7);
    // Recessed panels with rivets.
    for (const Rect p : {Rect{left ? w.x + 8 : seam + 18, 20, w.w - 28, 84},
                         Rect{left ? w.x + 8 : seam + 18, 118, w.w - 28, 112}}) {
        roundedRect(cr, p.x, p.y, p.w, p.h, 4);
        setColour(cr, pal::ink, 0.15);
        cairo_fill(cr);
        bevel(c, p, 4, 3, false, 1.2);
        rivet(c, p.x + 6, p.y + 6, 1.8, pal::steelLight);
        rivet(c, p.x + p.w - 6, p.y + 6, 1.8, pal::steelLight);
        rivet(c, p.x + 6, p.y + p.h - 6, 1.8, pal::steelLight);
        rivet(c, p.x + p.w - 6, p.y + p.h - 6, 1.8, pal::steelLight);
    }
    // Glowing status slit in the upper panel and chevrons pointing the way the wing will slide.
    const double slitX = left ? w.x + 16 : seam + 26;
    neonBar(c, {slitX, 34, w.w - 44, 4}, pal::neon);
    for (int i = 0; i < 3; ++i) {
        // The chevrons stand 30, 40 and 50 from the seam with opacities 0.45, 0.65 and 0.85, so
        // they brighten outwards. Each tip lies 5 further out than cx.
        const double cx = seam + dir * (30 + i * 10), cy = 175;
        cairo_move_to(cr, cx - dir * 3, cy - 10);
        cairo_line_to(cr, cx + dir * 5, cy);
        cairo_line_to(cr, cx - dir * 3, cy + 10);
        setColour(cr, pal::neon, 0.45 + i * 0.2);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Grab handle.
    const double hx = seam + dir * 20;
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, hx - 4, 100, 8, 50, 4); }, dir * -1, 3, 4, pal::ink, 0.6);
    roundedRect(cr, hx - 4, 100, 8, 50, 4);
    {
        Gradient g = Gradient::linear(hx - 4, 0, hx + 4, 0,
                                      {{0, hex(0x2A323C)}, {0.4, hex(0xB8C6D4)}, {1, hex(0x38424E)}});
        g.use(cr);
        cairo_fill(cr);
    }
    setColour(cr, pal::ink, 0.75);
    cairo_rectangle(cr, left ? seam - 2 : seam, 0, 2, layout::panelH);
    cairo_fill(cr);
    wingFrameShade(c, w, left);
}

}  // namespace

void makeMetalSet(ArtContext& ctx) {
    background(ctx);
    writeWings(ctx, "Level1to20/left3.png", "Level1to20/right3.png", wing);
}

}  // namespace artgen
