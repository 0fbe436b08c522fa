#include "engine/image/JpegTables.h"

#include <cstddef>

namespace engine {
namespace {
constexpr unsigned char kDefineHuffman = 0xC4;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr std::size_t kMaxCodes = 256;

// One define-Huffman-table segment, read as the stb decoder reads it: table after table while
// its declared length is not used up, reading past that length (and as zeros past the file's
// end) when a table's header does not fit in it.
bool segmentFits(std::span<const unsigned char> fromBody, long declared) {
    std::size_t at = 0;
    auto byteAt = [&](std::size_t i) { return i < fromBody.size() ? fromBody[i] : 0; };
    while (declared > 0) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += byteAt(at + i);
        if (codes > kMaxCodes) return false;
        at += 17 + codes;
        declared -= long(17 + codes);
    }
    return true;
}

// Markers that stand alone, with no length after them.
bool standsAlone(unsigned char marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}
}  // namespace

bool huffmanTablesFit(std::span<const unsigned char> jpeg) {
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 1 < jpeg.size()) {
        // Entropy-coded data and fill bytes are stepped over a byte at a time.
        if (jpeg[at] != 0xFF || jpeg[at + 1] == 0xFF) {
            ++at;
            continue;
        }
        const unsigned char marker = jpeg[at + 1];
        if (marker == kEndOfImage) return true;
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (at + 3 >= jpeg.size()) return true;
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        const std::size_t end = std::min(jpeg.size(), at + 2 + length);
        if (marker == kDefineHuffman && !segmentFits(jpeg.subspan(at + 4), long(length) - 2)) return false;
        at = length < 2 ? at + 2 : end;
    }
    return true;
}

}  // namespace engine
