/*
 * Draws the loading screen: a sky picture with a halo, title and hint, a wider backdrop for the
 * area around it, and one small button-like tile for each letter of LOADING. makeSplash writes the
 * background first, then loops over a table of letters and colours. Every result goes out through
 * the context's output object, and no canvas is shared between pictures.
 */
#include <array>
#include <string>

#include "Art.h"
#include "Shapes.h"
#include "Surround.h"
#include "TextArt.h"
#include "Widgets.h"

namespace artgen {

namespace {

void loadingBackground(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    skyBackdrop(c, 0x5EED01u, 400, 240, true);
    cairo_t* cr = c.cr();
    // A soft halo band where the LOADING tiles settle, so they read clearly against the rays.
    {
        // An elliptical glow: a round gradient squashed vertically, fading to nothing at its rim.
        cairo_save(cr);
        cairo_translate(cr, 400, 240);
        // The squash turns the 340 radius into 102 vertically. It has to precede use(), because
        // the gradient is fixed to the matrix in force when it becomes the source.
        cairo_scale(cr, 1.0, 0.3);
        Gradient g = Gradient::radial(0, 0, 40, 340, {{0, pal::white, 0.18}, {1, pal::white, 0.0}});
        g.use(cr);
        circle(cr, 0, 0, 340);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    TextStyle title;
    title.size = 46;
    title.top = hex(0xFFE98A);
    title.bottom = pal::orange;
    title.outline = pal::ink;
    title.outlineWidth = 4;
    title.shadowOpacity = 0.5;
    title.shadowDy = 4;
    title.shadowBlur = 8;
    title.shine = 0.5;
    drawText(c, ctx.sans, "Riddle Wheels", 400, 110, title);

    TextStyle hint;
    hint.size = 18;
    hint.top = pal::cream;
    hint.bottom = hex(0xE6D3FF);
    hint.outline = pal::night;
    hint.outlineWidth = 2;
    drawText(c, ctx.condensed, "Oiling the wheels, sharpening the riddles...", 400, 352, hint);
    ctx.out.jpeg("Image/loadingbg.jpg", c, 90);
    {
        Canvas wide = surroundCanvas(ctx);
        // Seed, centre and flag repeat the call for the small picture, so the two backdrops start
        // from the same inputs. A change to one belongs in both.
        skyBackdrop(wide, 0x5EED01u, 400, 240, true, surroundReachX, surroundReachY);
        writeSurround(ctx, wide, "Image/loadingbg");
    }
}

}  // namespace

void makeSplash(ArtContext& ctx) {
    loadingBackground(ctx);
    struct Tile {
        char letter;
        Rgb colour;
    };
    const std::array<Tile, 7> tiles{{{'L', pal::coral},
                                     {'O', pal::orange},
                                     {'A', hex(0xF5B62A)},
                                     {'D', pal::leaf},
                                     {'I', pal::teal},
                                     {'N', pal::sky},
                                     {'G', pal::violet}}};
    for (const Tile& t : tiles) {
        Canvas c = ctx.out.canvas(60, 64);
        ButtonLook look;
        look.base = t.colour;
        look.radius = 12;
        look.lip = 5;
        const Rect face = candyButton(c, {4, 2, 52, 58}, look);
        TextStyle s;
        s.size = 36;
        s.top = pal::white;
        s.bottom = hex(0xFFF1D0);
        // Outline and shadow are derived from the tile's own colour, so a new entry in the table
        // needs no further tuning.
        s.outline = darker(t.colour, 0.6);
        s.outlineWidth = 2.5;
        s.shadowOpacity = 0.45;
        s.shadowDy = 2;
        s.shadowBlur = 3;
        s.shadow = darker(t.colour, 0.8);
        // The letter is centred on the face that candyButton returns, not on the 60 by 64 canvas.
        drawTextMiddle(c, ctx.sans, std::string(1, t.letter), face.cx(), face.cy() + 1, s);
        // The letter is also the file name, so a repeated letter would overwrite the earlier tile.
        ctx.out.png(std::string("Image/") + t.letter + ".png", c);
    }
}

}  // namespace artgen
