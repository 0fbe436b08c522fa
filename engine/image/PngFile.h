#pragma once

#include "engine/image/Image.h"

#include <filesystem>
#include <string>

namespace engine {

// Writes `pixels` as a PNG file; false with a one-line reason in `error` on failure.
bool writePng(const std::filesystem::path& file, const RgbaPixels& pixels, std::string* error);

}  // namespace engine
