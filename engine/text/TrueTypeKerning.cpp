#include "engine/text/TrueTypeChecks.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

constexpr const char* kOutside = "TrueType font whose kerning reaches outside its table";

// The highest index a coverage table can give (-1 for none), when it lies inside `gpos`.
std::optional<std::int64_t> highestCoverageIndex(FontBytes gpos, std::uint64_t at) {
    if (!gpos.holds(at, 4)) return std::nullopt;
    const std::uint32_t format = gpos.u16(at), count = gpos.u16(at + 2);
    if (format == 1)
        return gpos.holds(at + 4, 2ull * count) ? std::optional<std::int64_t>(count - 1ll) : std::nullopt;
    if (format != 2) return -1;  // not read any further
    if (!gpos.holds(at + 4, 6ull * count)) return std::nullopt;
    std::int64_t highest = -1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t range = std::size_t(at) + 4 + 6 * i;
        const std::int64_t start = gpos.u16(range), end = gpos.u16(range + 2);
        if (start <= end) highest = std::max(highest, gpos.u16(range + 4) + end - start);
    }
    return highest;
}

bool classDefInside(FontBytes gpos, std::uint64_t at) {
    if (!gpos.holds(at, 2)) return false;
    const std::uint32_t format = gpos.u16(at);
    if (format == 1) return gpos.holds(at, 6) && gpos.holds(at + 6, 2ull * gpos.u16(std::size_t(at) + 4));
    if (format == 2) return gpos.holds(at, 4) && gpos.holds(at + 4, 6ull * gpos.u16(std::size_t(at) + 2));
    return true;
}

// A pair adjustment subtable at `at`: pair sets for glyph pairs, or a class-pair matrix. The
// rasteriser reads a pair set's offset for any index its coverage gives, before it compares
// the index with the number of sets.
bool pairSubtableInside(FontBytes gpos, std::uint64_t at) {
    if (!gpos.holds(at, 4)) return false;
    const auto highest = highestCoverageIndex(gpos, at + gpos.u16(std::size_t(at) + 2));
    if (!highest) return false;
    if (*highest < 0) return true;
    const std::uint32_t format = gpos.u16(std::size_t(at));
    if (format != 1 && format != 2) return true;
    if (!gpos.holds(at, 8)) return false;
    if (gpos.u16(std::size_t(at) + 4) != 4 || gpos.u16(std::size_t(at) + 6) != 0) return true;
    if (format == 2) {
        if (!gpos.holds(at, 16)) return false;
        const std::size_t t = std::size_t(at);
        return classDefInside(gpos, at + gpos.u16(t + 8)) && classDefInside(gpos, at + gpos.u16(t + 10)) &&
               gpos.holds(at + 16, 2ull * gpos.u16(t + 12) * gpos.u16(t + 14));
    }
    if (!gpos.holds(at + 10, 2ull * std::uint64_t(*highest + 1))) return false;
    const std::uint32_t sets = gpos.u16(std::size_t(at) + 8);
    for (std::int64_t i = 0; i <= *highest; ++i) {
        const std::uint64_t set = at + gpos.u16(std::size_t(at) + 10 + 2 * std::size_t(i));
        if (!gpos.holds(set, 2)) return false;
        if (i < sets && !gpos.holds(set + 2, 4ull * gpos.u16(std::size_t(set)))) return false;
    }
    return true;
}

std::string checkPositioning(FontBytes gpos) {
    if (!gpos.holds(0, 4)) return kOutside;
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return {};  // a version the rasteriser skips
    if (!gpos.holds(0, 10)) return kOutside;
    const std::size_t list = gpos.u16(8);
    if (!gpos.holds(list, 2) || !gpos.holds(list + 2, 2ull * gpos.u16(list))) return kOutside;
    for (std::size_t i = 0, count = gpos.u16(list); i < count; ++i) {
        const std::size_t lookup = list + gpos.u16(list + 2 + 2 * i);
        if (!gpos.holds(lookup, 6)) return kOutside;
        if (gpos.u16(lookup) != 2) continue;  // only pair adjustments are read
        const std::size_t subtables = gpos.u16(lookup + 4);
        if (!gpos.holds(lookup + 6, 2ull * subtables)) return kOutside;
        for (std::size_t s = 0; s < subtables; ++s)
            if (!pairSubtableInside(gpos, lookup + gpos.u16(lookup + 6 + 2 * s))) return kOutside;
    }
    return {};
}

// The first subtable of a 'kern' table: pairs of 6 bytes after an 18-byte header.
std::string checkKernTable(FontBytes kern) {
    if (!kern.holds(0, 4)) return kOutside;
    if (kern.u16(2) < 1) return {};
    if (!kern.holds(0, 10)) return kOutside;
    if (kern.u16(8) != 1) return {};
    return kern.holds(0, 12) && kern.holds(18, 6ull * kern.u16(10)) ? "" : kOutside;
}

}  // namespace

std::string checkKerning(std::optional<FontBytes> gpos, std::optional<FontBytes> kern) {
    if (gpos) return checkPositioning(*gpos);
    return kern ? checkKernTable(*kern) : "";
}

}  // namespace engine
