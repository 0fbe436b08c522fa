#include "engine/image/Image.h"

#include <atomic>

namespace engine {
namespace {

// Process-wide, so that an Image allocated where a freed one lived still gets a new number.
std::atomic<unsigned> nextVersion{1};

bool everyPixelOpaque(const RgbaPixels& pixels) {
    if (pixels.bytes.empty()) return false;
    for (std::size_t i = 3; i < pixels.bytes.size(); i += 4)
        if (pixels.bytes[i] != 255) return false;
    return true;
}

// Pixels whose byte count does not match their size are dropped rather than read past.
RgbaPixels checked(RgbaPixels pixels) {
    if (pixels.width < 0 || pixels.height < 0 ||
        pixels.bytes.size() != std::size_t(pixels.width) * std::size_t(pixels.height) * 4)
        return {};
    return pixels;
}

}  // namespace

RgbaPixels RgbaPixels::transparent(int width, int height) {
    if (!fitsPictureCap(width, height)) return {};
    return {width, height, PixelBytes(std::size_t(width) * std::size_t(height) * 4, 0)};
}

Image::Image(RgbaPixels pixels, int scale)
    : pixels_(checked(std::move(pixels))),
      version_(nextVersion++),
      scale_(scale > 0 ? scale : 1),
      opaque_(everyPixelOpaque(pixels_)) {}

}  // namespace engine
