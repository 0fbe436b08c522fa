/*
 * Writes RGBA pixels to a PNG file through stb_image_write.
 */
#include "engine/image/PngFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool writePng(const std::filesystem::path& file, const RgbaPixels& pixels, std::string* error) {
    // Stays null on success. The stride passed below is four bytes a pixel: 400 for a width of
    // 100.
    const char* why = nullptr;
    if (pixels.bytes.empty()) why = "no pixels to write";
    else if (!stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.bytes.data(),
                             pixels.width * 4))
        why = "cannot write the file";
    if (why && error) *error = file.string() + ": " + why;
    return !why;
}

}  // namespace engine
