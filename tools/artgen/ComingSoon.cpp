/*
 * Paints the picture shown after the last riddle and writes it twice: as an 800 by 480 JPEG with
 * trophy, wording and ribbon, and as a wider surround that carries just the sky and confetti. Both
 * versions call the same backdrop and confetti code with equal seeds and positions, so the two
 * scenes agree. Layers go on from back to front: sky, confetti, trophy, text, ribbon. The helpers
 * draw through the canvas's one cairo context, so each leaves its path empty for the next.
 */
#include <cmath>
#include <numbers>

#include "Art.h"
#include "Rng.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Surround.h"
#include "TextArt.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Scatters count pieces over x 0 to 800 and y 0 to 440, leaving out those whose centre lies inside
// keepClear. With {250, 100, 300, 250} a piece at (400, 200) is dropped, while one at (250, 200)
// is drawn because the comparison is strict. A piece centred just outside can still reach in by
// about half its size.
void confetti(Canvas& c, std::uint32_t seed, int count, Rect keepClear) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    const Rgb colours[] = {pal::coral, pal::gold, pal::teal, pal::sky, pal::leaf, pal::orange, pal::white};
    for (int i = 0; i < count; ++i) {
        // Every piece takes all its random values before the keepClear test, so a skipped piece
        // uses up as many as a drawn one. Moving the test up would change every piece that
        // follows.
        const double x = rng.uniform(0, 800), y = rng.uniform(0, 440);
        const double rot = rng.uniform(0, std::numbers::pi);
        // The bound has to equal the number of entries in colours, so adding a colour means
        // raising it too.
        const Rgb col = colours[rng.below(7)];
        const int kind = rng.below(3);
        const double size = rng.uniform(4, 8);
        if (x > keepClear.x && x < keepClear.x + keepClear.w && y > keepClear.y &&
            y < keepClear.y + keepClear.h)
            continue;
        // Saved per piece, otherwise the translation and rotation would pile up from one piece to
        // the next.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot);
        if (kind == 0) cairo_rectangle(cr, -size / 2, -size / 4, size, size / 2);
        else if (kind == 1) circle(cr, 0, 0, size / 3);
        else {
            // The squiggle is an open curve, so it is stroked instead of filled. It leaves the
            // loop early and therefore needs its own cairo_restore.
            cairo_move_to(cr, -size / 2, 0);
            cairo_curve_to(cr, -size / 4, -size / 2, size / 4, size / 2, size / 2, 0);
            cairo_set_line_width(cr, 2);
            setColour(cr, col, 0.9);
            cairo_stroke(cr);
            cairo_restore(cr);
            continue;
        }
        setColour(cr, col, 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Draws the cup with its top edge at top, centred on cx. For top = 128 the stem ends at y 268 and
// the base runs from 266 to 306.
void trophy(Canvas& c, double cx, double top) {
    cairo_t* cr = c.cr();
    const Rgb goldLight = hex(0xFFE98A), goldDark = hex(0xC8770F);
    // The context is a parameter so that one outline serves both the shadow and the visible shape,
    // which keeps them aligned.
    auto cup = [&](cairo_t* k) {
        cairo_move_to(k, cx - 62, top);
        cairo_line_to(k, cx + 62, top);
        cairo_curve_to(k, cx + 62, top + 80, cx + 34, top + 112, cx + 10, top + 120);
        cairo_line_to(k, cx + 10, top + 140);
        cairo_line_to(k, cx - 10, top + 140);
        cairo_line_to(k, cx - 10, top + 120);
        cairo_curve_to(k, cx - 34, top + 112, cx - 62, top + 80, cx - 62, top);
        cairo_close_path(k);
    };
    auto base = [&](cairo_t* k) {
        roundedRect(k, cx - 36, top + 138, 72, 16, 4);
        roundedRect(k, cx - 50, top + 152, 100, 26, 6);
    };
    lightPool(c, cx, top + 70, 190, pal::gold, 0.55);
    softShadow(
        c,
        [&](cairo_t* k) {
            cup(k);
            base(k);
        },
        0, 8, 14, pal::ink, 0.55);
    // Handles.
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the curve about cx. Both ends lie just inside the bowl, which is painted
        // afterwards and covers them.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 58, top + 16);
        cairo_curve_to(cr, cx + side * 100, top + 14, cx + side * 98, top + 70, cx + side * 40, top + 92);
        setColour(cr, darker(goldDark, 0.35));
        cairo_set_line_width(cr, 13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The path is kept and stroked again: 7 wide over 13 leaves a dark edge of 3 on either
        // side.
        cairo_stroke_preserve(cr);
        setColour(cr, pal::gold);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cup(cr);
    {
        // The gradient spans the rim's width. Its brightest stop, 0.3, falls at cx - 62 + 0.3 *
        // 124, about 25 left of centre, which suggests light from the left.
        Gradient g = Gradient::linear(
            cx - 62, 0, cx + 62, 0,
            {{0, goldDark}, {0.3, goldLight}, {0.45, pal::gold}, {1, darker(goldDark, 0.2)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(goldDark, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Rim.
    ellipse(cr, cx, top, 62, 9);
    {
        // Dark at the far edge and light at the near one, so the ellipse reads as the mouth of a
        // hollow cup.
        Gradient g = Gradient::linear(0, top - 9, 0, top + 9, {{0, darker(goldDark, 0.3)}, {1, goldLight}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, darker(goldDark, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The two plates overlap each other and the stem by 2, so no gap shows between them.
    base(cr);
    {
        Gradient g = Gradient::linear(cx - 50, 0, cx + 50, 0,
                                      {{0, hex(0x5B2C8F)}, {0.35, hex(0x9B6BDF)}, {1, hex(0x3B1E66)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, pal::night);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Star on the cup.
    star(cr, cx, top + 52, 26, 11, 5, 0);
    {
        // Runs 26 above and below top + 52, the same figures the star is drawn with.
        Gradient g = Gradient::linear(0, top + 26, 0, top + 78, {{0, pal::white}, {1, hex(0xFFD34A)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, goldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Shine down the left of the bowl.
    cairo_move_to(cr, cx - 44, top + 10);
    cairo_curve_to(cr, cx - 44, top + 50, cx - 32, top + 80, cx - 18, top + 98);
    setColour(cr, pal::white, 0.45);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void makeComingSoon(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    skyBackdrop(c, 0xC0517Eu, 400, 210, true);
    confetti(c, 0xC0FE77Eu, 160, {250, 100, 300, 250});
    // Fits the area kept free of confetti, x 250 to 550 and y 100 to 350.
    trophy(c, 400, 128);

    TextStyle title;
    title.size = 52;
    title.top = hex(0xFFF1A6);
    title.bottom = pal::orange;
    title.outline = pal::ink;
    title.outlineWidth = 4;
    title.shadowOpacity = 0.55;
    title.shadowDy = 4;
    title.shadowBlur = 8;
    title.shine = 0.5;
    drawText(c, ctx.sans, "Congratulations!", 400, 84, title);

    TextStyle line;
    line.size = 22;
    line.top = pal::white;
    line.bottom = pal::cream;
    line.outline = pal::night;
    line.outlineWidth = 2.5;
    line.shadowOpacity = 0.4;
    line.shadowDy = 2;
    line.shadowBlur = 3;
    drawText(c, ctx.sans, "You have solved every riddle!", 400, 352, line);

    const Rect band = ribbon(c, 400, 400, 440, 44, pal::teal);
    // Copied from line, so later changes to line above this point carry over; only size and
    // outline differ.
    TextStyle soon = line;
    soon.size = 25;
    soon.outline = darker(pal::teal, 0.65);
    // Placed by the rectangle ribbon returns, so the wording follows if the ribbon is moved.
    drawTextMiddle(c, ctx.sans, "More riddles coming soon!", band.cx(), band.cy(), soon);
    ctx.out.jpeg("Image/commingbg.jpg", c, 90);
    {
        Canvas wide = surroundCanvas(ctx);
        skyBackdrop(wide, 0xC0517Eu, 400, 210, true, surroundReachX, surroundReachY);
        // Seed, count and clear area must match the call above, or pieces would differ between the
        // two pictures.
        confetti(wide, 0xC0FE77Eu, 160, {250, 100, 300, 250});
        writeSurround(ctx, wide, "Image/commingbg");
    }
}

}  // namespace artgen
