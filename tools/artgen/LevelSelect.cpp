/*
 * Paints the level selection screen and the two looks of a level cell, and writes each as a PNG.
 * Every painter gets its canvas from ctx.out, which fixes the scale, builds the picture back to
 * front with cairo calls and shared helpers, and ends by handing the canvas to ctx.out.png. The
 * backdrop is painted a second time on a wider canvas, without tray or title, to make the surround
 * that goes with the page. The painters share nothing but ctx, so their order is free.
 */
#include "Art.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Surround.h"
#include "TextArt.h"
#include "Widgets.h"

namespace artgen {

namespace {

void page(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    skyBackdrop(c, 0x1E7E15u, 400, 250, false);
    cairo_t* cr = c.cr();
    // A frosted tray behind the grid of cells ties the page together; the grid is centred on x=425.
    const Rect tray{114, 62, 622, 412};
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, tray.x, tray.y, tray.w, tray.h, 22); }, 0, 6, 14, pal::night,
        0.5);
    roundedRect(cr, tray.x, tray.y, tray.w, tray.h, 22);
    {
        Gradient g =
            Gradient::linear(0, tray.y, 0, tray.y + tray.h, {{0, pal::white, 0.16}, {1, pal::white, 0.06}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, pal::white, 0.28);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    const Rect band = ribbon(c, 400, 30, 250, 34, pal::coral);
    TextStyle s;
    s.size = 21;
    s.top = pal::white;
    s.bottom = pal::cream;
    s.outline = darker(pal::coral, 0.6);
    s.outlineWidth = 2;
    s.shadowOpacity = 0.35;
    s.shadowDy = 1.5;
    s.shadowBlur = 2;
    drawTextMiddle(c, ctx.sans, "Select Level", band.cx(), band.cy(), s);
    ctx.out.png("Image/lvlbg.png", c);
    {
        Canvas wide = surroundCanvas(ctx);
        // Takes the same leading arguments as the page's own backdrop, so a change to one has to
        // be made to both or the surround no longer matches the screen.
        skyBackdrop(wide, 0x1E7E15u, 400, 250, false, surroundReachX, surroundReachY);
        writeSurround(ctx, wide, "Image/lvlbg");
    }
}

void cell(ArtContext& ctx, bool locked) {
    Canvas c = ctx.out.canvas(120, 80);
    ButtonLook look;
    look.base = locked ? hex(0x8E97AB) : pal::orange;
    look.radius = 16;
    look.lip = 6;
    const Rect face = candyButton(c, {4, 2, 112, 74}, look);
    cairo_t* cr = c.cr();
    if (locked) {
        padlock(c, face.cx(), face.cy() + 1, 46, hex(0x66708A));
    } else {
        // A sunk plate in the upper middle, where the level number is printed.
        const Rect plate{face.cx() - 30, face.y + 9, 60, 34};
        const PathFn platePath = [&](cairo_t* k) { roundedRect(k, plate.x, plate.y, plate.w, plate.h, 10); };
        platePath(cr);
        setColour(cr, darker(look.base, 0.25), 0.55);
        cairo_fill(cr);
        innerShadow(c, platePath, 0, 2, 4, pal::ink, 0.55);
        // A row of little studs under the plate, like the lights on a lock dial.
        for (int i = -2; i <= 2; ++i) {
            // Spaced 11 apart and counted from the middle, the studs sit at -22, -11, 0, 11 and 22
            // from the face's centre, so the bright one at i == 0 is centred.
            circle(cr, face.cx() + i * 11, face.y + face.h - 11, 2.6);
            setColour(cr, i == 0 ? hex(0xFFF6D0) : lighter(look.base, 0.55));
            cairo_fill_preserve(cr);
            setColour(cr, darker(look.base, 0.45));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    ctx.out.png(locked ? "Image/locked.png" : "Image/unlocked.png", c);
}

}  // namespace

void makeLevelSelect(ArtContext& ctx) {
    page(ctx);
    cell(ctx, false);
    cell(ctx, true);
}

}  // namespace artgen
