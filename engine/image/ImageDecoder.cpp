#include "engine/image/ImageDecoder.h"

#include "engine/image/JpegTables.h"

#include <climits>
#include <cstring>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
// stb_image checks this before it allocates, so no header can ask for more than the cap.
#define STBI_MAX_DIMENSIONS engine::kMaxPictureSide
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool startsWith(std::span<const unsigned char> bytes, const unsigned char (&signature)[N]) {
    return bytes.size() >= N && std::memcmp(bytes.data(), signature, N) == 0;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::optional<RgbaPixels> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<PictureFormat> sniffPictureFormat(std::span<const unsigned char> bytes) {
    if (startsWith(bytes, kPngSignature)) return PictureFormat::Png;
    if (startsWith(bytes, kJpegSignature)) return PictureFormat::Jpeg;
    return std::nullopt;
}

std::optional<RgbaPixels> decodeImage(std::span<const unsigned char> bytes, std::string* error) {
    const std::optional<PictureFormat> format = sniffPictureFormat(bytes);
    if (!format) return fail(error, "not a PNG or JPEG picture");
    if (*format == PictureFormat::Jpeg && !huffmanTablesFit(bytes))
        return fail(error, "damaged picture: a Huffman table holds more than 256 codes");
    if (bytes.size() > std::size_t(INT_MAX)) return fail(error, "file too large");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(error, std::string("damaged picture: ") + stbi_failure_reason());
    if (!fitsPictureCap(width, height))
        return fail(error, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is over the " + std::to_string(kMaxPictureSide) + " pixel cap");
    std::unique_ptr<unsigned char, StbFree> decoded(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!decoded) return fail(error, std::string("damaged picture: ") + stbi_failure_reason());
    RgbaPixels pixels{width, height, {}};
    pixels.bytes.assign(decoded.get(), decoded.get() + std::size_t(width) * std::size_t(height) * 4);
    return pixels;
}

}  // namespace engine
