#pragma once

#include <cairo.h>

#include <functional>

#include "Canvas.h"
#include "Palette.h"

namespace artgen {

// Adds a path to the given context; the shadow helpers fill it themselves.
using PathFn = std::function<void(cairo_t*)>;

// Blurs an A8 surface in place with three box passes each way, close to a Gaussian of sigma ~radius design
// pixels on a surface of `scale` pixels per design pixel.
void blurAlpha(cairo_surface_t* a8, int radius, int scale);

// Paints a blurred silhouette of `path` under whatever is drawn next, offset by (dx, dy).
// `spread` grows the silhouette by stroking its outline too, e.g. for outlined text.
void softShadow(Canvas& target, const PathFn& path, double dx, double dy, int radius, Rgb colour,
                double opacity, double spread = 0.0);

// Darkens the inside edges of `path` as if it were sunk into the surface.
void innerShadow(Canvas& target, const PathFn& path, double dx, double dy, int radius, Rgb colour,
                 double opacity);

}  // namespace artgen
