/*
 * Paints the pieces of the riddle screen: the view behind the door, the chalk board, a blank wheel
 * and the frame that marks the selected wheel. Each painter works on its own canvas and writes one
 * PNG, so the order in makeRiddleParts does not matter. Within a painter the order does matter, as
 * shadows go down before the shape that casts them and outlines, nails and highlights come last.
 * Shapes needed several times are kept as path functions, because cairo drops the current path
 * after a plain fill, stroke or clip.
 */
#include <cmath>
#include <numbers>

#include "Art.h"
#include "DoorKit.h"
#include "Rng.h"
#include "Shadow.h"
#include "Shapes.h"
#include "TextArt.h"
#include "Textures.h"
#include "Widgets.h"

namespace artgen {

namespace {

// What the player sees when the door wings slide apart: warm light and a big "next" arrow.
void backscreen(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    cairo_t* cr = c.cr();
    // Centred on the door opening rather than on the canvas, so the arrow and its labels lie where
    // the parting wings reveal them.
    const double cx = layout::opening.cx(), cy = 240;
    {
        Gradient g = Gradient::radial(cx, cy, 0, 700,
                                      {{0, hex(0xFFF8E0)},
                                       {0.12, hex(0xFFD56B)},
                                       {0.35, pal::orange},
                                       {0.7, hex(0xA2387A)},
                                       {1, pal::dusk}});
        g.use(cr);
        cairo_paint(cr);
    }
    {
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            // A full turn holds 16 rays at 22.5 degrees apart, each 11.25 degrees wide, so light
            // and gap are equal. The 0.1 radian offset keeps the first edge off the horizontal.
            const double a0 = i * 2 * std::numbers::pi / rays + 0.1, a1 = a0 + std::numbers::pi / rays;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 900 * std::cos(a0), cy + 900 * std::sin(a0));
            cairo_line_to(cr, cx + 900 * std::cos(a1), cy + 900 * std::sin(a1));
            cairo_close_path(cr);
        }
        // The wedges are 900 long and filled together as one path; this gradient is what ends
        // them, fading to nothing 420 from the centre.
        Gradient g = Gradient::radial(cx, cy, 30, 420, {{0, pal::white, 0.22}, {1, pal::white, 0.0}});
        g.use(cr);
        cairo_fill(cr);
    }
    scatterStars(c, 0xB4C4u, {0, 0, 800, 480}, 60, {cx - 60, cy - 60, 120, 120});

    // Arrow button.
    const double r = 36;
    lightPool(c, cx, cy, 80, pal::white, 0.7);
    softShadow(
        c, [&](cairo_t* k) { circle(k, cx, cy, r); }, 0, 4, 8, hex(0x7A2E10), 0.55);
    circle(cr, cx, cy, r);
    {
        Gradient g = Gradient::linear(0, cy - r, 0, cy + r, {{0, hex(0x4BE0C9)}, {1, hex(0x0E8C7E)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    gloss(cr, cx - r * 0.7, cy - r + 4, r * 1.4, r * 0.8, r * 0.6, 0.5);
    // Kept as a function because softShadow needs the outline as well as the fill below. It spans
    // cx - 16 to cx + 21, with the head 38 high around a shaft of 16.
    auto arrow = [&](cairo_t* k) {
        cairo_move_to(k, cx - 16, cy - 8);
        cairo_line_to(k, cx + 1, cy - 8);
        cairo_line_to(k, cx + 1, cy - 19);
        cairo_line_to(k, cx + 21, cy);
        cairo_line_to(k, cx + 1, cy + 19);
        cairo_line_to(k, cx + 1, cy + 8);
        cairo_line_to(k, cx - 16, cy + 8);
        cairo_close_path(k);
    };
    softShadow(c, arrow, 0, 2, 3, hex(0x064A42), 0.6);
    arrow(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, pal::white);
    cairo_fill(cr);

    TextStyle s;
    s.size = 30;
    s.top = pal::white;
    s.bottom = pal::cream;
    s.outline = hex(0x8A3A0E);
    s.outlineWidth = 3;
    s.shadowOpacity = 0.45;
    s.shadowDy = 3;
    s.shadowBlur = 5;
    s.shadow = hex(0x7A2E10);
    drawText(c, ctx.sans, "NEXT", cx, cy + r + 42, s);
    // Shrinks the shared style after NEXT has been drawn, so the smaller size applies to TAP alone
    // and the colours stay the same.
    s.size = 22;
    drawText(c, ctx.sans, "TAP", cx, cy - r - 20, s);
    for (const auto& [sx, sy, size] : {std::tuple{cx - 52, cy - 70, 7.0},
                                       {cx + 55, cy - 40, 5.0},
                                       {cx + 48, cy + 92, 6.0},
                                       {cx - 56, cy + 60, 4.5}}) {
        sparkle(cr, sx, sy, size);
        setColour(cr, pal::white, 0.95);
        cairo_fill(cr);
    }
    ctx.out.png("Image/backscreen.png", c);
}

// The riddle board: a chalk slate in a wooden frame, 370x246.
void board(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(370, 246);
    cairo_t* cr = c.cr();
    // Leaves 4 units free at the sides, 2 above and 6 below, with the most room at the bottom
    // because the shadow falls 3 downwards.
    const Rect frame{4, 2, 362, 238};
    const double fr = 16;
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, frame.x, frame.y, frame.w, frame.h, fr); }, 0, 3, 6, pal::ink,
        0.6);
    roundedRect(cr, frame.x, frame.y, frame.w, frame.h, fr);
    cairo_save(cr);
    // Uses the rounded path set before the save, which cairo does not store with the state. The
    // clip trims the straight-edged grain to the frame's round corners.
    cairo_clip(cr);
    woodGrain(c, frame, pal::wood, 501, false, 4);
    // Uprights run vertically so the grain turns at the corners like a real frame.
    woodGrain(c, {frame.x, frame.y + 16, 16, frame.h - 32}, pal::wood, 502, true, 4);
    woodGrain(c, {frame.x + frame.w - 16, frame.y + 16, 16, frame.h - 32}, pal::wood, 503, true, 4);
    cairo_restore(cr);
    bevel(c, frame, fr, 5, true, 1.2);
    roundedRect(cr, frame.x, frame.y, frame.w, frame.h, fr);
    setColour(cr, pal::woodDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The inset of 16 equals the width of the wooden uprights, so the slate starts where they end:
    // 330 x 206, with its corner at (20, 18).
    const Rect slateR{frame.x + 16, frame.y + 16, frame.w - 32, frame.h - 32};
    // Shared by the slate's fill, the clip for the smudges, the inner shadow and the final
    // outline, so a change of size or corner reaches all four.
    const PathFn slatePath = [&](cairo_t* k) { roundedRect(k, slateR.x, slateR.y, slateR.w, slateR.h, 6); };
    slatePath(cr);
    {
        Gradient g = Gradient::radial2(slateR.cx() - 40, slateR.y + 40, 10, slateR.cx(), slateR.cy(), 240,
                                       {{0, pal::slateLight}, {1, darker(pal::slate, 0.25)}});
        g.use(cr);
        cairo_fill(cr);
    }
    // Old chalk smudges, faint enough that text on top stays crisp.
    cairo_save(cr);
    slatePath(cr);
    cairo_clip(cr);
    // The constant seed fixes the smudges, and each one draws x, y and radius in that order. An
    // extra draw inside the loop would move the smudges after it.
    Rng rng(77);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.uniform(slateR.x, slateR.x + slateR.w),
                     y = rng.uniform(slateR.y, slateR.y + slateR.h);
        const double rx = rng.uniform(30, 70);
        Gradient g = Gradient::radial(x, y, 0, rx, {{0, pal::white, 0.05}, {1, pal::white, 0.0}});
        g.use(cr);
        ellipse(cr, x, y, rx, rx * 0.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    innerShadow(c, slatePath, 1, 3, 8, pal::ink, 0.75);
    slatePath(cr);
    setColour(cr, pal::woodDark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Brass corner nails.
    for (const auto& [x, y] : {std::pair{frame.x + 9, frame.y + 9},
                               {frame.x + frame.w - 9, frame.y + 9},
                               {frame.x + 9, frame.y + frame.h - 9},
                               {frame.x + frame.w - 9, frame.y + frame.h - 9}}) {
        rivet(c, x, y, 3.2, pal::brass);
    }
    // A stub of chalk resting on the bottom rail.
    const double chalkX = frame.x + frame.w - 70, chalkY = frame.y + frame.h - 11;
    roundedRect(cr, chalkX, chalkY - 3, 26, 6, 3);
    fillVertical(cr, chalkY - 3, chalkY + 3, pal::white, hex(0xD8D2C4));
    cairo_new_path(cr);
    ctx.out.png("Level1to20/board.png", c);
}

void wheel(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(44, 60);
    // The drum fills its canvas with no margin, so the picture's bounds are the wheel's bounds;
    // the frame below is sized from the same 44 x 60.
    letterDrum(c, {0, 0, 44, 60}, pal::orange, nullptr, "");
    ctx.out.png("Level1to20/image6.png", c);
}

// The keyboard's place among the wheels: a glowing gold frame that sits around the 44 x 60
// wheel, open in the middle so the wheel and its letter show through, with a notch above and
// below for the Up and Down keys that turn it.
void wheelHighlight(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(64, 92);
    cairo_t* cr = c.cr();
    // Four units larger than the wheel on each side: 44 + 8 is 52 and 60 + 8 is 68. The gold line
    // reaches 1.75 inwards, which leaves 2.25 free around the wheel.
    const PathFn frame = [](cairo_t* k) { roundedRect(k, 6, 16, 52, 68, 10); };
    const PathFn notches = [](cairo_t* k) {
        for (const double dir : {-1.0, 1.0}) {
            // For dir -1 the tip is at 3 above a base at 12, so it points up; for dir 1 the tip is
            // at 89 below a base at 80, so it points down. Both are centred on x = 32.
            const double tipY = dir < 0 ? 3 : 89, baseY = dir < 0 ? 12 : 80;
            cairo_move_to(k, 32, tipY);
            cairo_line_to(k, 24, baseY);
            cairo_line_to(k, 40, baseY);
            cairo_close_path(k);
        }
    };
    softShadow(
        c,
        [&](cairo_t* k) {
            // Strokes a ring itself instead of leaving a closed outline to be filled, as the
            // middle has to stay open for the wheel. With no offset and a gold colour the shadow
            // acts as a glow.
            frame(k);
            cairo_set_line_width(k, 6);
            cairo_stroke(k);
        },
        0, 0, 6, pal::gold, 0.9);
    frame(cr);
    cairo_set_line_width(cr, 3.5);
    setColour(cr, pal::gold);
    cairo_stroke(cr);
    // Runs a thin cream line along the middle of the gold one, leaving 1.15 of gold on either
    // side. The path is rebuilt because the stroke above consumed it.
    frame(cr);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, pal::cream);
    cairo_stroke(cr);
    notches(cr);
    setColour(cr, pal::gold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, darker(pal::orange, 0.3));
    cairo_stroke(cr);
    ctx.out.png("Level1to20/highlight.png", c);
}

}  // namespace

void makeRiddleParts(ArtContext& ctx) {
    backscreen(ctx);
    board(ctx);
    wheel(ctx);
    wheelHighlight(ctx);
}

}  // namespace artgen
