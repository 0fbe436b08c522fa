#include "Art.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Widgets.h"

namespace artgen {

void makeIcon(ArtContext& ctx) {
    Canvas c(256, 256);
    cairo_t* cr = c.cr();
    const PathFn tile = [](cairo_t* k) { roundedRect(k, 8, 8, 240, 240, 52); };
    softShadow(c, tile, 0, 3, 6, pal::ink, 0.5);
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    skyBackdrop(c, 0x1C0Eu, 128, 120, false);
    cairo_restore(cr);
    tile(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The game's letter wheel, large, with the question every riddle poses.
    const Rect drum{128 - 66 + 22, 128 - 88, 132, 180};
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, drum.x, drum.y + 6, drum.w, drum.h, 20); }, 0, 6, 12, pal::ink, 0.6);
    letterDrum(c, drum, pal::orange, &ctx.sans, "?");
    ctx.out.png("icon.png", c);
}

}  // namespace artgen
