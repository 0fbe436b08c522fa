#pragma once

#include <cairo.h>

#include <initializer_list>

#include "Palette.h"

namespace artgen {

// Path builders: each adds a closed sub-path to the current path and leaves filling to the caller.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// A four-pointed twinkle, the sparkle used across the menus.
void sparkle(cairo_t* cr, double cx, double cy, double size);

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

struct Stop {
    double offset;
    Rgb colour;
    double alpha = 1.0;
};

// Owns a cairo gradient pattern; set it as source with use().
class Gradient {
public:
    static Gradient linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
    static Gradient radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);
    static Gradient radial2(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                            std::initializer_list<Stop> stops);
    ~Gradient();
    Gradient(const Gradient&) = delete;
    Gradient& operator=(const Gradient&) = delete;
    Gradient(Gradient&& other) noexcept;
    Gradient& operator=(Gradient&&) = delete;

    void use(cairo_t* cr) const { cairo_set_source(cr, pattern_); }
    cairo_pattern_t* get() const { return pattern_; }

private:
    explicit Gradient(cairo_pattern_t* p, std::initializer_list<Stop> stops);
    cairo_pattern_t* pattern_ = nullptr;
};

// Fills the current path (keeping it) with a vertical gradient between two colours.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// Adds a glossy highlight over the top part of the current clip: white fading to nothing.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double strength);

}  // namespace artgen
