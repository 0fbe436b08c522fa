/*
 * Vets a font in stages, each making the next one's reads valid. The directory pass bounds the
 * tables and indexes them by tag, the header pass proves the needed ones exist and are long
 * enough, and the glyph count and location format from those headers then size the metrics and
 * location checks. The glyph offsets found go on to the outline check. The first stage to fail
 * ends the run with its reason.
 */
#include "engine/text/TrueTypeTables.h"

#include "engine/text/TrueTypeChecks.h"

#include <map>
#include <optional>

namespace engine {
namespace {

constexpr std::size_t kMaxFontBytes = 64u << 20;

using Tables = std::map<std::string, FontBytes, std::less<>>;

// The tables by tag, each inside the file; the first of a tag that repeats, as the
// rasteriser looks tables up.
std::optional<Tables> readDirectory(FontBytes font) {
    if (font.size() < 12 || font.size() > kMaxFontBytes) return std::nullopt;
    const std::uint32_t version = font.u32(0);
    if (version != 0x00010000 && version != 0x74727565) return std::nullopt;  // 1.0 or 'true'
    const std::size_t count = font.u16(4);
    // Proves the whole array of 16-byte records present before the loop reads any; with a 16-bit
    // count the product is at most 1,048,560.
    if (!font.holds(12, 16 * count)) return std::nullopt;
    Tables tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        const std::uint32_t offset = font.u32(at + 8), length = font.u32(at + 12);
        // A repeated tag is bounds-checked too, though emplace then drops it.
        if (!font.holds(offset, length)) return std::nullopt;
        std::string tag(4, ' ');
        for (std::size_t c = 0; c < 4; ++c) tag[c] = char(font.u8(at + c));
        tables.emplace(std::move(tag), font.slice(offset, length));
    }
    return tables;
}

std::optional<FontBytes> tableOf(const Tables& tables, std::string_view tag) {
    const auto it = tables.find(tag);
    return it == tables.end() ? std::nullopt : std::optional<FontBytes>(it->second);
}

// Where each glyph's outline starts in the glyph table, and one past the last; rising and
// inside it, or nothing.
std::optional<std::vector<std::size_t>> glyphOffsets(FontBytes loca, FontBytes glyf, std::size_t glyphs,
                                                     bool longOffsets) {
    const std::size_t entry = longOffsets ? 4 : 2;
    // One entry more than there are glyphs, as the last marks where the final outline ends: 10
    // glyphs in the short format need 22 bytes.
    if (!loca.holds(0, (glyphs + 1) * entry)) return std::nullopt;
    std::vector<std::size_t> offsets(glyphs + 1);
    for (std::size_t g = 0; g <= glyphs; ++g) {
        const std::size_t at = g * entry;
        // Short entries hold half the byte offset, so a stored 50 means byte 100.
        offsets[g] = longOffsets ? loca.u32(at) : std::size_t(loca.u16(at)) * 2;
        // Equal neighbours pass, meaning a glyph with no outline, and so does an offset equal to
        // the table's size.
        if ((g > 0 && offsets[g] < offsets[g - 1]) || offsets[g] > glyf.size()) return std::nullopt;
    }
    return offsets;
}

// The horizontal metrics: one advance and bearing per glyph up to the count the header
// gives, bearings alone after; an advance is never negative as the rasteriser reads it.
std::string checkMetrics(FontBytes hmtx, std::size_t longMetrics, std::size_t glyphs) {
    // The range tests come first so that the subtraction cannot wrap; they also refuse a font of
    // no glyphs. With 3 long metrics and 10 glyphs, 12 + 14 = 26 bytes are needed.
    if (longMetrics == 0 || longMetrics > glyphs ||
        !hmtx.holds(0, 4 * longMetrics + 2 * (glyphs - longMetrics)))
        return "TrueType font whose metrics do not cover its glyphs";
    for (std::size_t g = 0; g < longMetrics; ++g)
        if (hmtx.s16(4 * g) < 0)
            return "TrueType font with a negative advance for glyph " + std::to_string(g);
    return {};
}

std::string checkHeaders(const Tables& tables) {
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
        if (!tables.contains(tag)) return std::string("TrueType font without a '") + tag + "' table";
    const FontBytes head = tables.at("head"), hhea = tables.at("hhea"), maxp = tables.at("maxp");
    // These lengths cover the fixed-offset reads here and in the caller, such as the two bytes at
    // 34 of hhea.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6)
        return "TrueType font with a short header table";
    const std::uint32_t unitsPerEm = head.u16(18), locationFormat = head.u16(50);
    if (unitsPerEm < 16 || unitsPerEm > 16384)
        return "TrueType font with " + std::to_string(unitsPerEm) + " units to the em";
    if (locationFormat > 1) return "TrueType font with an unknown glyph location format";
    if (hhea.s16(4) <= hhea.s16(6)) return "TrueType font whose ascent is not above its descent";
    return {};
}

}  // namespace

std::string checkTrueTypeTables(std::span<const unsigned char> bytes) {
    const std::optional<Tables> tables = readDirectory(FontBytes(bytes));
    if (!tables) return "not a TrueType font, or its table directory points outside the file";
    if (std::string why = checkHeaders(*tables); !why.empty()) return why;
    const std::size_t glyphs = tables->at("maxp").u16(4);
    if (std::string why = checkMetrics(tables->at("hmtx"), tables->at("hhea").u16(34), glyphs); !why.empty())
        return why;
    const FontBytes glyf = tables->at("glyf");
    const auto offsets = glyphOffsets(tables->at("loca"), glyf, glyphs, tables->at("head").u16(50) == 1);
    if (!offsets) return "TrueType font whose glyph locations point outside its glyph table";
    if (std::string why = checkCharacterMap(tables->at("cmap")); !why.empty()) return why;
    if (std::string why = checkGlyphOutlines(glyf, *offsets); !why.empty()) return why;
    // Both kerning tables are optional, so a missing one is passed as nullopt rather than refused.
    return checkKerning(tableOf(*tables, "GPOS"), tableOf(*tables, "kern"));
}

}  // namespace engine
