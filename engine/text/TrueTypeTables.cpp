#include "engine/text/TrueTypeTables.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

namespace engine {
namespace {

constexpr std::size_t kMaxFontBytes = 64u << 20;

struct Table {
    std::size_t offset;
    std::size_t length;
};
using Tables = std::map<std::string, Table, std::less<>>;

std::uint32_t readU16(std::span<const unsigned char> b, std::size_t at) {
    return std::uint32_t(b[at]) << 8 | b[at + 1];
}
std::uint32_t readU32(std::span<const unsigned char> b, std::size_t at) {
    return readU16(b, at) << 16 | readU16(b, at + 2);
}

std::optional<Tables> readDirectory(std::span<const unsigned char> font) {
    if (font.size() < 12 || font.size() > kMaxFontBytes) return std::nullopt;
    const std::uint32_t version = readU32(font, 0);
    if (version != 0x00010000 && version != 0x74727565) return std::nullopt;  // 1.0 or 'true'
    const std::size_t count = readU16(font, 4);
    if (12 + 16 * count > font.size()) return std::nullopt;
    Tables tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        const Table t{readU32(font, at + 8), readU32(font, at + 12)};
        if (t.offset > font.size() || t.length > font.size() - t.offset) return std::nullopt;
        tables.emplace(std::string(reinterpret_cast<const char*>(&font[at]), 4), t);
    }
    return tables;
}

// Every glyph's outline lies inside the glyph table, in order.
bool glyphsInBounds(std::span<const unsigned char> font, const Table& loca, const Table& glyf,
                    std::size_t glyphs, bool longOffsets) {
    const std::size_t entry = longOffsets ? 4 : 2;
    if (loca.length < (glyphs + 1) * entry) return false;
    std::size_t previous = 0;
    for (std::size_t g = 0; g <= glyphs; ++g) {
        const std::size_t at = loca.offset + g * entry;
        const std::size_t offset = longOffsets ? readU32(font, at) : std::size_t(readU16(font, at)) * 2;
        if (offset < previous || offset > glyf.length) return false;
        previous = offset;
    }
    return true;
}

}  // namespace

std::string checkTrueTypeTables(std::span<const unsigned char> font) {
    const std::optional<Tables> tables = readDirectory(font);
    if (!tables) return "not a TrueType font, or its table directory points outside the file";
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
        if (!tables->contains(tag)) return std::string("TrueType font without a '") + tag + "' table";
    const Table head = tables->at("head"), hhea = tables->at("hhea"), maxp = tables->at("maxp");
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6)
        return "TrueType font with a short header table";
    const std::size_t glyphs = readU16(font, maxp.offset + 4);
    const std::size_t longMetrics = readU16(font, hhea.offset + 34);
    const bool longOffsets = readU16(font, head.offset + 50) != 0;
    if (longMetrics == 0 || longMetrics > glyphs ||
        tables->at("hmtx").length < 4 * longMetrics + 2 * (glyphs - longMetrics))
        return "TrueType font whose metrics do not cover its glyphs";
    if (!glyphsInBounds(font, tables->at("loca"), tables->at("glyf"), glyphs, longOffsets))
        return "TrueType font whose glyph locations point outside its glyph table";
    return {};
}

}  // namespace engine
