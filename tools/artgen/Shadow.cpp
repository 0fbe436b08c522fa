#include "Shadow.h"

#include "Shapes.h"

#include <cstdint>
#include <vector>

namespace artgen {

namespace {

// One box pass along a line of `n` samples `step` apart; outside the picture counts as empty.
void boxLine(unsigned char* line, int n, int step, int radius, std::vector<std::uint8_t>& tmp) {
    tmp.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) tmp[static_cast<std::size_t>(i)] = line[i * step];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < n; ++i) sum += tmp[static_cast<std::size_t>(i)];
    for (int i = 0; i < n; ++i) {
        line[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        const int add = i + radius + 1;
        const int sub = i - radius;
        if (add < n) sum += tmp[static_cast<std::size_t>(add)];
        if (sub >= 0) sum -= tmp[static_cast<std::size_t>(sub)];
    }
}

// The mask is drawn in surface pixels, so the design-pixel offset is scaled like everything else.
void matchTransform(const Canvas& from, cairo_t* to, double dx, double dy) {
    cairo_matrix_t m;
    cairo_get_matrix(from.cr(), &m);
    cairo_identity_matrix(to);
    cairo_translate(to, dx * from.scale(), dy * from.scale());
    cairo_transform(to, &m);
}

// A pixel-for-pixel alpha mask over the whole target surface.
Canvas maskFor(const Canvas& target) {
    return Canvas(target.pixelWidth(), target.pixelHeight(), 1, Canvas::Kind::AlphaOnly);
}

}  // namespace

void blurAlpha(cairo_surface_t* a8, int radius, int scale) {
    if (radius <= 0) return;
    cairo_surface_flush(a8);
    unsigned char* data = cairo_image_surface_get_data(a8);
    const int w = cairo_image_surface_get_width(a8);
    const int h = cairo_image_surface_get_height(a8);
    const int stride = cairo_image_surface_get_stride(a8);
    std::vector<std::uint8_t> tmp;
    // Three box passes of a third of the radius each give a smooth, bell-shaped falloff; the box is sized in
    // design pixels first so every scale blurs alike.
    const int r = (radius / 3 > 0 ? radius / 3 : 1) * scale;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) boxLine(data + y * stride, w, 1, r, tmp);
        for (int x = 0; x < w; ++x) boxLine(data + x, h, stride, r, tmp);
    }
    cairo_surface_mark_dirty(a8);
}

void softShadow(Canvas& target, const PathFn& path, double dx, double dy, int radius, Rgb colour,
                double opacity, double spread) {
    Canvas mask = maskFor(target);
    cairo_t* m = mask.cr();
    matchTransform(target, m, dx, dy);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    path(m);
    if (spread > 0.0) {
        cairo_set_line_width(m, spread * 2.0);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(m);
    }
    cairo_fill(m);
    blurAlpha(mask.surface(), radius, target.scale());

    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColour(cr, colour, opacity);
    cairo_mask_surface(cr, mask.surface(), 0, 0);
    cairo_restore(cr);
}

void innerShadow(Canvas& target, const PathFn& path, double dx, double dy, int radius, Rgb colour,
                 double opacity) {
    Canvas mask = maskFor(target);
    cairo_t* m = mask.cr();
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_paint(m);
    matchTransform(target, m, dx, dy);
    cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    path(m);
    cairo_fill(m);
    blurAlpha(mask.surface(), radius, target.scale());

    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    setColour(cr, colour, opacity);
    cairo_mask_surface(cr, mask.surface(), 0, 0);
    cairo_restore(cr);
}

}  // namespace artgen
