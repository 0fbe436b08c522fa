#include "Art.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

// The icon is designed on a 256 px tile; the desktop's icon theme wants these sizes of it, each drawn
// for its own pixels rather than at an output scale.
constexpr int kDesignSize = 256;
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

Canvas drawIcon(ArtContext& ctx, const Canvas& sky, int size) {
    Canvas c(size, size, 1);
    cairo_t* cr = c.cr();
    const double scale = double(size) / kDesignSize;
    // Blurs are in pixels, so they shrink and grow with the tile.
    const auto blur = [scale](int radius) { return std::max(1, int(std::lround(radius * scale))); };
    cairo_scale(cr, scale, scale);
    const PathFn tile = [](cairo_t* k) { roundedRect(k, 8, 8, 240, 240, 52); };
    softShadow(c, tile, 0, 3 * scale, blur(6), pal::ink, 0.5);
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sky.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    tile(cr);
    setColour(cr, pal::gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The game's letter wheel, large, with the question every riddle poses.
    const Rect drum{128 - 66 + 22, 128 - 88, 132, 180};
    softShadow(
        c, [&](cairo_t* k) { roundedRect(k, drum.x, drum.y + 6, drum.w, drum.h, 20); }, 0, 6 * scale,
        blur(12), pal::ink, 0.6);
    letterDrum(c, drum, pal::orange, &ctx.sans, "?");
    return c;
}

}  // namespace

void makeIcon(ArtContext& ctx) {
    Canvas sky(kDesignSize, kDesignSize, 1);
    skyBackdrop(sky, 0x1C0Eu, 128, 120, false);
    ctx.out.png("icon.png", drawIcon(ctx, sky, kDesignSize));
    for (int size : kThemeSizes)
        ctx.out.png("icons/" + std::to_string(size) + ".png", drawIcon(ctx, sky, size));
}

}  // namespace artgen
