/*
 * Builds the Cairo outlines, colours and gradient fills that the artwork is composed from. The
 * path helpers only append to the current path, so whatever a caller left there is painted along
 * with the new shape. Gradient owns a pattern that use() makes the source; fillVertical and gloss
 * are short recipes on top of it. Points go through the matrix in force when they are added, and a
 * gradient through the one in force when it is set.
 */
#include "Shapes.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace artgen {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corner arcs would overlap with a radius above half the shorter side, so 40 by 10 with r = 8
    // is drawn with r = 5.
    r = std::min(r, std::min(w, h) / 2.0);
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The points are already transformed, so restoring here keeps the oval but gives a later
    // stroke an even pen. Neither radius may be zero, as Cairo rejects a singular matrix.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Taking off a quarter turn points the first tip straight up at rotation 0. Five points
        // give ten corners, 36 degrees apart.
        const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size) {
    const double s = size, k = size * 0.18;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points coincide near the centre, pulling each side inwards: size 10 puts them
    // 1.8 out on each axis.
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + s, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + s);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - s, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - s);
    cairo_close_path(cr);
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Gradient::Gradient(cairo_pattern_t* p, std::initializer_list<Stop> stops) : pattern_(p) {
    if (cairo_pattern_status(p) != CAIRO_STATUS_SUCCESS) {
        // The destructor does not run when a constructor throws, so the pattern is released here.
        cairo_pattern_destroy(p);
        pattern_ = nullptr;
        throw std::runtime_error("cairo could not create a gradient");
    }
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.alpha);
    }
}

Gradient Gradient::linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    return Gradient(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

Gradient Gradient::radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    return Gradient(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1), stops);
}

Gradient Gradient::radial2(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                           std::initializer_list<Stop> stops) {
    return Gradient(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

Gradient::~Gradient() {
    if (pattern_) cairo_pattern_destroy(pattern_);
}

Gradient::Gradient(Gradient&& other) noexcept : pattern_(std::exchange(other.pattern_, nullptr)) {}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    Gradient g = Gradient::linear(0, y0, 0, y1, {{0, top, alpha}, {1, bottom, alpha}});
    // Cairo holds its own reference to the source, so the pattern outlives g if needed.
    g.use(cr);
    cairo_fill_preserve(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, r);
    Gradient g = Gradient::linear(0, y, 0, y + h, {{0, pal::white, strength}, {1, pal::white, 0.0}});
    g.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
