/*
 * Turns PNG and JPEG bytes into RGBA pixels with stb_image, whose buffers are taken from the
 * engine's pixel memory. The file entry points read the whole file, bounded in size, and hand its
 * bytes to the in-memory ones. Decoding runs the probe first, so the pixel decoder is reached only
 * after the signature, Huffman table and size checks have passed. A failure returns nothing and
 * puts its reason in the caller's string, when there is one.
 */
#include "engine/image/ImageDecoder.h"

#include "engine/image/JpegTables.h"
#include "engine/image/PixelMemory.h"
#include "engine/storage/FileBytes.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
// stb_image's own limit stays above the cap, so a picture over it is measured and named as
// too large; the cap itself is applied below, before anything is decoded or allocated.
#define STBI_MAX_DIMENSIONS (1 << 24)
// Its buffers are a picture's size or more: from the memory that goes back once freed.
#define STBI_MALLOC(bytes) engine::allocateSizedPixelMemory(bytes)
// Grows and frees read a header in front of the block, so all three macros must use the same
// allocator.
#define STBI_REALLOC(block, bytes) engine::reallocateSizedPixelMemory(block, bytes)
#define STBI_FREE(block) engine::freeSizedPixelMemory(block)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};

// The length is tested first, so a file shorter than the signature is never read past its end.
template <std::size_t N>
bool startsWith(std::span<const unsigned char> bytes, const unsigned char (&signature)[N]) {
    return bytes.size() >= N && std::memcmp(bytes.data(), signature, N) == 0;
}

// The decoder's buffer came from STBI_MALLOC, so it has to go back through stb_image and not
// through delete[].
struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

// std::nullopt_t converts to every optional, so one helper ends both the probe and the decoding.
std::nullopt_t fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

std::nullopt_t tooLarge(std::string* error, std::uint64_t width, std::uint64_t height) {
    return fail(error, "picture too large: " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, over the cap of " + std::to_string(kMaxPictureSide) + " pixels a side");
}

// The size a PNG's header gives, which stb_image refuses to report past its own limits.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngHeaderSize(std::span<const unsigned char> bytes) {
    // The 8 signature bytes and a 4-byte chunk length put the name at 12, the width at 16 and the
    // height at 20, hence at least 24 bytes.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    // Big-endian: 00 00 10 01 gives 4097, one past the cap.
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
               std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    return std::pair{u32(16), u32(20)};
}

// Far above any asset the game ships; a file past it is refused before it is read.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

}  // namespace

std::optional<PictureFormat> sniffPictureFormat(std::span<const unsigned char> bytes) {
    if (startsWith(bytes, kPngSignature)) return PictureFormat::Png;
    if (startsWith(bytes, kJpegSignature)) return PictureFormat::Jpeg;
    return std::nullopt;
}

std::optional<PictureSize> probeImage(std::span<const unsigned char> bytes, std::string* error) {
    const std::optional<PictureFormat> format = sniffPictureFormat(bytes);
    if (!format) return fail(error, "not a PNG or JPEG picture");
    // Must come before any stb_image call on these bytes.
    if (*format == PictureFormat::Jpeg && !huffmanTablesFit(bytes))
        return fail(
            error,
            "damaged picture: a Huffman table holds more than 256 codes, or is used before it is defined");
    // stb_image takes the length as an int; a larger one would not survive the cast below.
    if (bytes.size() > std::size_t(INT_MAX)) return fail(error, "file too large");
    if (const auto size = pngHeaderSize(bytes);
        size && *format == PictureFormat::Png &&
        (size->first > std::uint32_t(kMaxPictureSide) || size->second > std::uint32_t(kMaxPictureSide)))
        return tooLarge(error, size->first, size->second);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(error, std::string("damaged picture: ") + stbi_failure_reason());
    // A JPEG's size is first known here: one of 5000 x 3000 is measured by stb_image, then
    // refused.
    if (!fitsPictureCap(width, height)) return tooLarge(error, std::uint64_t(width), std::uint64_t(height));
    return PictureSize{width, height};
}

std::optional<RgbaPixels> decodeImage(std::span<const unsigned char> bytes, std::string* error) {
    if (!probeImage(bytes, error)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count.
    std::unique_ptr<unsigned char, StbFree> decoded(
        stbi_load_from_memory(data, int(bytes.size()), &width, &height, &channels, 4));
    if (!decoded) return fail(error, std::string("damaged picture: ") + stbi_failure_reason());
    RgbaPixels pixels{width, height, {}};
    // Copied, since a vector cannot take over a foreign buffer. Both exist until the return: at
    // 4096 x 4096, 67,108,864 bytes each.
    pixels.bytes.assign(decoded.get(), decoded.get() + std::size_t(width) * std::size_t(height) * 4);
    return pixels;
}

std::optional<RgbaPixels> decodeImageFile(const std::filesystem::path& file, std::string* error) {
    const auto bytes = readFileBytes(file, kMaxPictureFileBytes, error);
    return bytes ? decodeImage(*bytes, error) : std::nullopt;
}

// Reads the whole file, not just its start, because the table check walks segments throughout a
// JPEG.
std::optional<PictureSize> probeImageFile(const std::filesystem::path& file, std::string* error) {
    const auto bytes = readFileBytes(file, kMaxPictureFileBytes, error);
    return bytes ? probeImage(*bytes, error) : std::nullopt;
}

}  // namespace engine
