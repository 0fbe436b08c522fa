/*
 * Paints solid pictures in memory, moves them to and from disk, and reads single pixels back for
 * tests. Both writers create the target's parent folder first, and a failed write or decode
 * surfaces as std::runtime_error, so callers have no status to check.
 */
#include "tests/support/Pictures.h"

#include "engine/image/ImageDecoder.h"
#include "engine/image/PngFile.h"
#include "engine/storage/FileBytes.h"

#include <stdexcept>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace testsupport {

engine::RgbaPixels filledPixels(int width, int height, engine::Color3 color, std::uint8_t alpha) {
    engine::RgbaPixels pixels = engine::RgbaPixels::transparent(width, height);
    fillRect(pixels, 0, 0, width, height, color, alpha);
    return pixels;
}

void fillRect(engine::RgbaPixels& pixels, int x, int y, int w, int h, engine::Color3 color,
              std::uint8_t alpha) {
    // Clipped to the picture, so a rectangle hanging over an edge paints just its inside part: x =
    // -3 with w = 5 fills columns 0 and 1. Pixels are replaced, not blended, alpha included.
    for (int row = std::max(0, y); row < std::min(pixels.height, y + h); ++row)
        for (int col = std::max(0, x); col < std::min(pixels.width, x + w); ++col) {
            std::uint8_t* p = pixels.at(col, row);
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = alpha;
        }
}

void writePngFile(const std::filesystem::path& file, const engine::RgbaPixels& pixels) {
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    if (!engine::writePng(file, pixels, &error)) throw std::runtime_error(error);
}

void writeJpegFile(const std::filesystem::path& file, const engine::RgbaPixels& pixels, int quality) {
    std::filesystem::create_directories(file.parent_path());
    // The 4 describes the input's channels; JPEG holds no alpha, so the fourth byte is dropped.
    if (!stbi_write_jpg(file.c_str(), pixels.width, pixels.height, 4, pixels.bytes.data(), quality))
        throw std::runtime_error("cannot write " + file.string());
}

engine::RgbaPixels readPictureFile(const std::filesystem::path& file) {
    std::string error;
    auto bytes = engine::readFileBytes(file, std::size_t(1) << 26, &error);
    // A failed read skips the decoder, so `error` still holds what the read left there.
    std::optional<engine::RgbaPixels> pixels = bytes ? engine::decodeImage(*bytes, &error) : std::nullopt;
    if (!pixels) throw std::runtime_error(file.string() + ": " + error);
    return std::move(*pixels);
}

engine::Color3 colorAt(const engine::RgbaPixels& pixels, int x, int y) {
    const std::uint8_t* p = pixels.at(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace testsupport
