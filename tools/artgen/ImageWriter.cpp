/*
 * Encodes pictures as PNG or JPEG into byte vectors, using stb_image_write with zlib as its
 * compressor. The Canvas overloads fetch pixels in the layout each format needs and pass them to
 * the raw-buffer overloads. PNG data first has its transparent edges recoloured. Failures surface
 * as exceptions.
 */
#include "ImageWriter.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

// stb's own deflate is quick but loose; zlib at level 9 keeps the full-screen pictures well inside the size budget.
unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    // The worst-case size, so compress2 cannot run out of room. It goes in as the buffer's
    // capacity and comes back as the length used.
    uLongf capacity = compressBound(static_cast<uLong>(length));
    // Allocated with malloc because stb takes ownership of the result and releases it with free.
    auto* out = static_cast<unsigned char*>(std::malloc(capacity));
    if (!out) return nullptr;
    if (compress2(out, &capacity, data, static_cast<uLong>(length), 9) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(capacity);
    return out;
}

}  // namespace

// These macros take effect only if defined before the include.
#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

namespace {

// stb may deliver its output in several chunks, so each is added at the end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Gives fully transparent pixels next to visible ones the colour of their neighbours, so a scaled sprite
// filtered by the GPU does not pick up dark fringes from the invisible black around it.
std::vector<std::uint8_t> bleedEdges(const std::vector<std::uint8_t>& rgba, int width, int height,
                                     int passes) {
    std::vector<std::uint8_t> out = rgba;
    std::vector<std::uint8_t> known(static_cast<std::size_t>(width) * height);
    // Any alpha above zero counts as visible, and such pixels are never altered.
    for (std::size_t i = 0; i < known.size(); ++i) known[i] = out[i * 4 + 3] > 0 ? 1 : 0;
    for (int pass = 0; pass < passes; ++pass) {
        // New pixels are marked in a copy, so each pass grows the border by exactly one pixel
        // instead of running on along the scan direction.
        std::vector<std::uint8_t> next = known;
        const std::vector<std::uint8_t> source = out;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (known[i]) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * width + nx;
                        if (!known[j]) continue;
                        r += source[j * 4];
                        g += source[j * 4 + 1];
                        b += source[j * 4 + 2];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Adding n / 2 rounds to nearest: a sum of 500 over 3 neighbours gives 167, not
                // 166. Alpha stays 0, so the pixel remains invisible.
                out[i * 4] = static_cast<std::uint8_t>((r + n / 2) / n);
                out[i * 4 + 1] = static_cast<std::uint8_t>((g + n / 2) / n);
                out[i * 4 + 2] = static_cast<std::uint8_t>((b + n / 2) / n);
                next[i] = 1;
            }
        }
        known = std::move(next);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("PNG encoding given a buffer that does not match its size");
    }
    // Two passes give a coloured border two pixels deep.
    const std::vector<std::uint8_t> bled = bleedEdges(rgba, width, height, 2);
    std::vector<std::uint8_t> out;
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, bled.data(), width * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
    // Uses the pixel size, not the design size, since toRgba returns every surface pixel.
    return encodePng(canvas.pixelWidth(), canvas.pixelHeight(), canvas.toRgba());
}

// JPEG has no alpha, so the matte shows wherever the canvas is transparent.
std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality, Rgb matte) {
    return encodeJpeg(canvas.pixelWidth(), canvas.pixelHeight(), canvas.toRgb(matte), quality);
}

// Expects width * height * 3 bytes, rows packed without padding.
std::vector<std::uint8_t> encodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb,
                                     int quality) {
    std::vector<std::uint8_t> out;
    if (!stbi_write_jpg_to_func(appendBytes, &out, width, height, 3, rgb.data(), quality)) {
        throw std::runtime_error("JPEG encoding failed");
    }
    return out;
}

}  // namespace artgen
