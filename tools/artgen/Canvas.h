#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "Palette.h"

namespace artgen {

// Owns a cairo image surface and its drawing context. Drawing is in design pixels; the surface holds
// `scale` pixels per design pixel, so the same drawing code makes every resolution of a picture.
class Canvas {
public:
    enum class Kind { Colour, AlphaOnly };

    Canvas(int width, int height, int scale, Kind kind = Kind::Colour);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Design size; the surface is pixelWidth() x pixelHeight().
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

    // Straight (non-premultiplied) RGBA rows, top row first, as PNG wants them.
    std::vector<std::uint8_t> toRgba() const;
    // RGB with everything composited over `matte`, as JPEG wants it.
    std::vector<std::uint8_t> toRgb(Rgb matte) const;

    // Sets pixels of a rectangle to fully transparent, e.g. to punch a door opening.
    void clearRect(double x, double y, double w, double h);

private:
    void release() noexcept;

    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace artgen
