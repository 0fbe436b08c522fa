#pragma once

#include "engine/image/Image.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The picture formats the game ships, told apart by their first bytes, never by file name.
enum class PictureFormat { Png, Jpeg };

// The format whose signature `bytes` start with, or nothing.
std::optional<PictureFormat> sniffPictureFormat(std::span<const unsigned char> bytes);

// Decodes a PNG or JPEG file held in memory to RGBA. Anything else, a damaged file, or a
// picture wider or taller than kMaxPictureSide gives nothing, with a one-line reason in
// `error` (when given); the size is checked before any pixel memory is taken. Every host
// decodes through here, so a picture has the same pixels everywhere.
std::optional<RgbaPixels> decodeImage(std::span<const unsigned char> bytes, std::string* error = nullptr);

// decodeImage of the whole of `file`, refused unread past a size far above any picture shipped.
std::optional<RgbaPixels> decodeImageFile(const std::filesystem::path& file, std::string* error = nullptr);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// What decodeImage checks before it decodes, and the size it would decode to: its format, its
// tables and its header, with no pixel decoded. A file that passes may still be damaged past
// its header.
std::optional<PictureSize> probeImage(std::span<const unsigned char> bytes, std::string* error = nullptr);
std::optional<PictureSize> probeImageFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
