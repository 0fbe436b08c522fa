#pragma once

#include "engine/core/Geometry.h"
#include "engine/image/Image.h"

#include <filesystem>

namespace testsupport {

// A `width` x `height` picture of one colour.
engine::RgbaPixels filledPixels(int width, int height, engine::Color3 color, std::uint8_t alpha = 255);
// Paints the rectangle (x, y, w, h), rows counted from the top, in one colour.
void fillRect(engine::RgbaPixels& pixels, int x, int y, int w, int h, engine::Color3 color,
              std::uint8_t alpha = 255);
// Writes `pixels` as a PNG or JPEG file, throwing when it cannot.
void writePngFile(const std::filesystem::path& file, const engine::RgbaPixels& pixels);
void writeJpegFile(const std::filesystem::path& file, const engine::RgbaPixels& pixels, int quality);
// Decodes a PNG or JPEG file through the engine's decoder, throwing when it cannot.
engine::RgbaPixels readPictureFile(const std::filesystem::path& file);
// The colour of one pixel (x right, y down).
engine::Color3 colorAt(const engine::RgbaPixels& pixels, int x, int y);

}  // namespace testsupport
