#pragma once

#include "engine/core/Geometry.h"
#include "engine/image/PixelMemory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The largest picture side the engine accepts, decoded or composed: far above anything the
// game ships, and small enough that a damaged file cannot ask for gigabytes.
inline constexpr int kMaxPictureSide = 4096;

// True when a picture of `width` x `height` may be allocated.
constexpr bool fitsPictureCap(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Pixels in memory, RGBA with straight alpha, rows top to bottom, no padding.
struct RgbaPixels {
    int width = 0;
    int height = 0;
    PixelBytes bytes;

    // A fully transparent buffer; empty when the size is outside the picture cap.
    static RgbaPixels transparent(int width, int height);
    std::uint8_t* at(int x, int y) {
        return bytes.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
    const std::uint8_t* at(int x, int y) const {
        return bytes.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    }
};

// `from` averaged down to `width` x `height` (each no larger than the source's, else the source
// is returned as it is): every pixel is the mean of the source area under it, its colour
// weighted by alpha so a glyph's soft edge keeps the glyph's colour. A picture drawn this much
// smaller than its pixels then shows all of them, where a renderer's filter would sample a few.
RgbaPixels shrinkPixels(const RgbaPixels& from, int width, int height);

// A decoded picture in memory, shared by every node that shows it. A picture of an art set
// drawn at `scale` pixels per design pixel is laid out at its pixel size divided by it.
class Image {
public:
    // Takes the pixels; their byte count must be width * height * 4.
    explicit Image(RgbaPixels pixels, int scale = 1);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    int scale() const { return scale_; }
    // The size it is laid out and drawn at, in design pixels.
    Size designSize() const {
        return {float(pixels_.width) / float(scale_), float(pixels_.height) / float(scale_)};
    }
    const RgbaPixels& pixels() const { return pixels_; }
    std::span<const std::uint8_t> bytes() const { return pixels_.bytes; }
    // True when every pixel is fully opaque, so drawing may copy instead of blending.
    bool isOpaque() const { return opaque_; }
    // Differs for every Image made, so a renderer never mistakes a new picture at a freed
    // one's address for the one it uploaded.
    unsigned version() const { return version_; }

private:
    RgbaPixels pixels_;
    unsigned version_;
    int scale_;
    bool opaque_;
};

}  // namespace engine
