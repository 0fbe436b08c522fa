#include "engine/image/JpegTables.h"

#include <cstddef>

namespace engine {
namespace {
constexpr unsigned char kDefineHuffman = 0xC4;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr std::size_t kMaxCodes = 256;

// The Huffman tables defined so far, by class (DC, AC) and number, as the decoder keeps them.
using DefinedTables = bool[2][4];

// One define-Huffman-table segment, read as the stb decoder reads it: table after table while
// its declared length is not used up, reading past that length (and as zeros past the file's
// end) when a table's header does not fit in it.
bool segmentFits(std::span<const unsigned char> fromBody, long declared, DefinedTables& defined) {
    std::size_t at = 0;
    auto byteAt = [&](std::size_t i) { return i < fromBody.size() ? fromBody[i] : 0; };
    while (declared > 0) {
        defined[(byteAt(at) >> 4) & 1][byteAt(at) & 3] = true;
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += byteAt(at + i);
        if (codes > kMaxCodes) return false;
        at += 17 + codes;
        declared -= long(17 + codes);
    }
    return true;
}

// Whether a scan's components use only tables defined before it: the decoder would read a
// table it never filled, whatever its memory held. A DC scan (spectral start 0) that is not a
// refinement uses DC tables, a scan reaching past it AC tables. A header too short for what it
// names is left to the decoder, which refuses it.
bool scanTablesDefined(std::span<const unsigned char> body, const DefinedTables& defined) {
    if (body.empty()) return true;
    const std::size_t components = body[0];
    if (body.size() < 1 + 2 * components + 3) return true;
    const unsigned char spectralStart = body[1 + 2 * components], spectralEnd = body[2 + 2 * components];
    const bool refinesDc = spectralStart == 0 && (body[3 + 2 * components] >> 4) != 0;
    for (std::size_t c = 0; c < components; ++c) {
        const unsigned char tables = body[2 + 2 * c];
        if (spectralStart == 0 && !refinesDc && !defined[0][(tables >> 4) & 3]) return false;
        if (spectralEnd > 0 && !defined[1][tables & 3]) return false;
    }
    return true;
}

// Markers that stand alone, with no length after them.
bool standsAlone(unsigned char marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}
}  // namespace

bool huffmanTablesFit(std::span<const unsigned char> jpeg) {
    DefinedTables defined = {};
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
        if (marker == kDefineHuffman && !segmentFits(jpeg.subspan(at + 4), long(length) - 2, defined))
            return false;
        if (marker == kStartOfScan &&
            !scanTablesDefined(jpeg.subspan(at + 4, end - std::min(end, at + 4)), defined))
            return false;
        at = length < 2 ? at + 2 : end;
    }
    return true;
}

}  // namespace engine
