// The TrueType reader behind system-font labels: any bytes either give a font that measures
// and draws text within its own box, or are refused with a one-line reason before the
// rasteriser reads them.
#include "engine/image/Image.h"
#include "engine/text/TrueTypeFont.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) return out.push_back(char(c));
    if (c < 0x800) {
        out.push_back(char(0xC0 | c >> 6));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | c >> 12));
        out.push_back(char(0x80 | (c >> 6 & 0x3F)));
    } else {
        out.push_back(char(0xF0 | c >> 18));
        out.push_back(char(0x80 | (c >> 12 & 0x3F)));
        out.push_back(char(0x80 | (c >> 6 & 0x3F)));
    }
    out.push_back(char(0x80 | (c & 0x3F)));
}

// Sixteen characters picked by the input itself, from the ranges fonts map (ASCII, Latin,
// Greek, Cyrillic, symbols) and the edges of Unicode, so runs reach many glyphs and pairs.
std::string textFor(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; i += 1 + size / 4096) hash = (hash ^ data[i]) * 1099511628211ull;
    constexpr std::uint32_t kEdges[] = {0, 0xFFFF, 0x10FFFF, 0x1F600, 0xFFFD};
    std::string text = "AV";
    for (int i = 0; i < 16; ++i, hash = hash * 6364136223846793005ull + 1442695040888963407ull) {
        const std::uint32_t pick = std::uint32_t(hash >> 33);
        const std::uint32_t c = pick % 8 == 0 ? kEdges[pick / 8 % 5] : 32 + pick % 0x2200;
        appendUtf8(text, c);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const int pixelSize = 24;
    const auto font = engine::TrueTypeFont::fromBytes({data, data + size}, pixelSize, &error);
    if (!font) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const std::string text = textFor(data, size);
    const engine::Size box = font->measure(text);
    if (!std::isfinite(box.width) || !std::isfinite(box.height) || box.width < 0 || box.height <= 0)
        std::abort();
    const auto drawn = font->render(text);
    if (drawn && (drawn->width() != int(box.width) || drawn->height() != int(box.height))) std::abort();
    return 0;
}
