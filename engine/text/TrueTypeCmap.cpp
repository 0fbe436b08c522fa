#include "engine/text/TrueTypeChecks.h"

namespace engine {
namespace {

constexpr const char* kOutside = "TrueType font whose character map reaches outside its table";

// The rasteriser's binary search reads end codes at these indices at most: the range shift,
// then a walk of halving steps from one before it. The segment it lands on must exist.
bool searchStaysInside(std::uint32_t segments, std::uint32_t searchRange, std::uint32_t selector,
                       std::uint32_t rangeShift) {
    std::uint64_t last = rangeShift;
    for (std::uint32_t i = 0; i < selector && searchRange > 0; ++i) last += searchRange >>= 1;
    return rangeShift < segments && last < segments;
}

// Segments of start and end codes, deltas and range offsets; a range offset points into the
// glyph index array, every code of its segment included.
std::string checkSegmentMap(FontBytes map) {
    if (!map.holds(0, 14)) return kOutside;
    const std::uint32_t segments = map.u16(6) >> 1;
    if (!map.holds(16, 8ull * segments))
        return "TrueType font whose character map segments run past its table";
    if (!searchStaysInside(segments, map.u16(8) >> 1, map.u16(10), map.u16(12) >> 1))
        return "TrueType font whose character map search header does not match its segments";
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t end = map.u16(14 + 2 * i), start = map.u16(16 + 2 * segments + 2 * i);
        const std::size_t rangeOffsetAt = 16 + 6 * segments + 2 * i;
        const std::uint32_t rangeOffset = map.u16(rangeOffsetAt);
        if (rangeOffset != 0 && start <= end &&
            !map.holds(rangeOffsetAt + rangeOffset + 2ull * (end - start), 2))
            return "TrueType font whose character map glyph array runs past its table";
    }
    return {};
}

std::string checkSubtable(FontBytes map) {
    if (!map.holds(0, 2)) return kOutside;
    switch (map.u16(0)) {
        case 0:  // bytes: the rasteriser reads as far as the subtable's own length says
            return map.holds(0, 4) && map.holds(0, map.u16(2)) ? "" : kOutside;
        case 6:  // a trimmed array
            return map.holds(0, 10) && map.holds(10, 2ull * map.u16(8)) ? "" : kOutside;
        case 4:
            return checkSegmentMap(map);
        case 12:  // groups of 12 bytes
        case 13:
            return map.holds(0, 16) && map.holds(16, 12ull * map.u32(12)) ? "" : kOutside;
        default:
            return "TrueType font whose Unicode character map is in format " + std::to_string(map.u16(0)) +
                   ", which is not read";
    }
}

}  // namespace

std::string checkCharacterMap(FontBytes cmap) {
    if (!cmap.holds(0, 4) || !cmap.holds(4, 8ull * cmap.u16(2))) return kOutside;
    bool found = false;
    // The rasteriser reads the last Unicode subtable; each is checked, so a font whose records
    // are read in another order, or one record mended, is safe too.
    for (std::size_t i = 0, count = cmap.u16(2); i < count; ++i) {
        const std::size_t record = 4 + 8 * i;
        const std::uint32_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        const std::uint32_t offset = cmap.u32(record + 4);
        if (offset == 0 || !cmap.holds(offset, 2))
            return "TrueType font whose character map points outside its table";
        if (std::string why = checkSubtable(cmap.from(offset)); !why.empty()) return why;
        found = true;
    }
    return found ? "" : "TrueType font without a Unicode character map";
}

}  // namespace engine
