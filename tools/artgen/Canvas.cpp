/*
 * Owns a cairo image surface and its drawing context, and hands the pixels out as plain bytes.
 * Sizes and drawing coordinates are in design units, which the context's transform multiplies by
 * the scale, while the exported arrays are in real pixels. toRgba() undoes cairo's premultiplied
 * colour, and toRgb() builds on it to flatten the picture onto a solid matte.
 */
#include "Canvas.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace artgen {

Canvas::Canvas(int width, int height, int scale, Kind kind) : width_(width), height_(height), scale_(scale) {
    // Scale must be 1 to 4, and neither side may exceed 8192 real pixels: a width of 4096 passes
    // at scale 2 but not at 3.
    if (scale < 1 || scale > 4 || width <= 0 || height <= 0 || width * scale > 8192 ||
        height * scale > 8192) {
        throw std::runtime_error("canvas size out of range: " + std::to_string(width) + "x" +
                                 std::to_string(height) + " at scale " + std::to_string(scale));
    }
    surface_ = cairo_image_surface_create(kind == Kind::Colour ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8,
                                          pixelWidth(), pixelHeight());
    // Cairo reports failure through an object in an error state, not a null pointer, so the status
    // has to be asked for. A throwing constructor never reaches the destructor, hence the explicit
    // release.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        release();
        throw std::runtime_error("cairo could not create a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " surface");
    }
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        release();
        throw std::runtime_error("cairo could not create a drawing context");
    }
    // New image surfaces are zeroed by cairo, but say so explicitly so no byte depends on the allocator.
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
    // Set after the restore so that it stays in force: at scale 2, a point drawn at 10 lands on
    // pixel 20.
    cairo_scale(cr_, scale_, scale_);
}

Canvas::~Canvas() { release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      scale_(other.scale_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this test, self-assignment would destroy the very surface it is about to keep.
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        scale_ = other.scale_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

void Canvas::release() noexcept {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    // Nulling both pointers makes a second release do nothing.
    cr_ = nullptr;
    surface_ = nullptr;
}

std::vector<std::uint8_t> Canvas::toRgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const bool alphaOnly = cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_A8;
    const int width = pixelWidth(), height = pixelHeight();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            if (alphaOnly) {
                // A mask has no colour of its own, so it is exported as white with the mask as
                // alpha.
                o[0] = o[1] = o[2] = 255;
                o[3] = data[y * stride + x];
                continue;
            }
            // cairo stores native-endian 0xAARRGGBB with premultiplied colour.
            std::uint32_t px = 0;
            const unsigned char* p = data + y * stride + x * 4;
            px = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                 (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            const std::uint32_t a = px >> 24;
            std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives 16384 / 128 =
                // 128. A channel larger than its alpha would pass 255, so the result is capped
                // below.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            o[0] = static_cast<std::uint8_t>(r > 255 ? 255 : r);
            o[1] = static_cast<std::uint8_t>(g > 255 ? 255 : g);
            o[2] = static_cast<std::uint8_t>(b > 255 ? 255 : b);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::toRgb(Rgb matte) const {
    const std::vector<std::uint8_t> rgba = toRgba();
    const int mr = static_cast<int>(matte.r * 255.0 + 0.5);
    const int mg = static_cast<int>(matte.g * 255.0 + 0.5);
    const int mb = static_cast<int>(matte.b * 255.0 + 0.5);
    const std::size_t n = static_cast<std::size_t>(pixelWidth()) * pixelHeight();
    std::vector<std::uint8_t> out(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        const int a = rgba[i * 4 + 3];
        auto over = [a](int c, int m) {
            // Rounded blend in whole numbers: colour 200 at alpha 128 over matte 100 gives 38427 /
            // 255 = 150.
            return static_cast<std::uint8_t>((c * a + m * (255 - a) + 127) / 255);
        };
        out[i * 3 + 0] = over(rgba[i * 4 + 0], mr);
        out[i * 3 + 1] = over(rgba[i * 4 + 1], mg);
        out[i * 3 + 2] = over(rgba[i * 4 + 2], mb);
    }
    return out;
}

// Erases to full transparency, in design units. cairo_save does not keep the path, so call this
// with none pending, or the fill erases that area as well.
void Canvas::clearRect(double x, double y, double w, double h) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

}  // namespace artgen
