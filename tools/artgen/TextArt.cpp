/*
 * Lays out a string as a glyph path and dresses it from back to front: shadow, outline, gradient
 * fill, shine. Placement comes from the font's measured width and capital height. Centring on a
 * middle line only works out a baseline and hands over to the same routine.
 */
#include "TextArt.h"

#include "Shadow.h"
#include "Shapes.h"

namespace artgen {

void drawText(Canvas& canvas, const Font& font, std::string_view text, double cx, double baseline,
              const TextStyle& style) {
    cairo_t* cr = canvas.cr();
    const double width = font.measure(text, style.size);
    const double x = cx - width / 2.0;
    const PathFn path = [&](cairo_t* c) { font.appendPath(c, text, x, baseline, style.size); };

    if (style.shadowOpacity > 0.0) {
        softShadow(canvas, path, style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow,
                   style.shadowOpacity, style.outlineWidth);
    }
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    if (style.outlineWidth > 0.0) {
        setColour(cr, style.outline);
        // Half of the stroke lies inside the glyph and is covered by the fill, so an outline of 3
        // needs a line of 6.
        cairo_set_line_width(cr, style.outlineWidth * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    const double cap = font.capHeight(style.size);
    fillVertical(cr, baseline - cap, baseline, style.top, style.bottom);
    if (style.shine > 0.0) {
        cairo_clip(cr);
        Gradient g = Gradient::linear(0, baseline - cap, 0, baseline - cap * 0.45,
                                      {{0, pal::white, style.shine}, {1, pal::white, 0.0}});
        g.use(cr);
        // With the baseline at 100 and capitals 20 high this spans 74 to 91, ending where the
        // shine reaches zero.
        cairo_rectangle(cr, x - 4, baseline - cap * 1.3, width + 8, cap * 0.85);
        cairo_fill(cr);
    }
    // Restoring does not bring back or drop a path, so glyphs left over from the fill are cleared
    // here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawTextMiddle(Canvas& canvas, const Font& font, std::string_view text, double cx, double cy,
                    const TextStyle& style) {
    drawText(canvas, font, text, cx, cy + font.capHeight(style.size) / 2.0, style);
}

}  // namespace artgen
