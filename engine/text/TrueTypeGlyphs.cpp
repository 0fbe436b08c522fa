/*
 * Walks glyph outlines in the order the rasteriser reads them, testing that bytes are there before
 * reading them. Simple glyphs are read with one cursor running through flags, x and y coordinates;
 * compound glyphs first have their components checked, then combine the results. Each glyph leaves
 * an Outline, a vertex bound and a largest coordinate, which the compounds using it add up and
 * transform. Per-glyph states let shared components be checked once and expose cycles, and the
 * first reason found ends the whole check.
 */
#include "engine/text/TrueTypeChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// What the rasteriser makes of a glyph with components: no deeper than this, and no more
// vertices (each is 14 bytes, and a component may be used many times over).
constexpr int kMaxComponentDepth = 16;
// 131072 vertices, or 1835008 bytes at 14 bytes each.
constexpr std::uint64_t kMaxVertices = 1u << 17;
// The largest coordinate a transformed component may reach: the rasteriser keeps vertices
// as 16-bit numbers, and a float outside their range cannot become one.
constexpr double kMaxCoordinate = 32760;

// The kSame bits have two meanings: with the short bit set they give the sign of a one-byte step,
// set for positive; without it they mean the coordinate repeats and takes no bytes.
enum Flag : std::uint32_t {
    kOnCurve = 1,
    kShortX = 2,
    kShortY = 4,
    kRepeat = 8,
    kSameX = 16,
    kSameY = 32,
};

// A glyph as the rasteriser will draw it: how many vertices, how far from the origin.
struct Outline {
    std::uint64_t vertices = 0;
    // Largest absolute x or y; one number serves both axes.
    double reach = 0;
};

// Reads one coordinate array as the rasteriser does, keeping the running 16-bit value.
bool readCoordinates(FontBytes glyph, std::size_t& at, const std::vector<std::uint8_t>& flags,
                     std::uint32_t shortBit, std::uint32_t sameBit, double& reach) {
    std::int32_t value = 0;
    for (const std::uint8_t f : flags) {
        if (f & shortBit) {
            if (!glyph.holds(at, 1)) return false;
            value += (f & sameBit) ? std::int32_t(glyph.u8(at)) : -std::int32_t(glyph.u8(at));
            at += 1;
        } else if (!(f & sameBit)) {
            if (!glyph.holds(at, 2)) return false;
            value += glyph.s16(at);
            at += 2;
        }
        // Wraps as a 16-bit sum does: 32767 plus 1 becomes -32768, giving a reach of 32768, which
        // a compound using the glyph unscaled would then refuse.
        value = std::int16_t(std::uint16_t(value));
        reach = std::max(reach, std::abs(double(value)));
    }
    return true;
}

bool readFlags(FontBytes glyph, std::size_t& at, std::vector<std::uint8_t>& flags) {
    std::uint32_t repeats = 0, current = 0;
    // A flag byte with kRepeat and a count of 3 fills four entries. A count running beyond the
    // last point is simply cut off with the loop.
    for (std::uint8_t& f : flags) {
        if (repeats == 0) {
            if (!glyph.holds(at, 1)) return false;
            current = glyph.u8(at++);
            if (current & kRepeat) {
                if (!glyph.holds(at, 1)) return false;
                repeats = glyph.u8(at++);
            }
        } else {
            --repeats;
        }
        f = std::uint8_t(current);
    }
    return true;
}

std::string checkSimple(FontBytes glyph, std::uint32_t contours, Outline& outline) {
    // The extra 2 bytes are the instruction length, which follows the end points.
    if (!glyph.holds(10, 2ull * contours + 2)) return "TrueType font with a glyph whose contours run past it";
    std::uint32_t previous = 0;
    std::vector<std::uint32_t> ends(contours);
    for (std::uint32_t c = 0; c < contours; ++c) {
        ends[c] = glyph.u16(10 + 2 * c);
        // Strictly rising ends give each later contour at least one point and make the last end
        // the highest, so it sets the point count: ends 3 and 7 mean 8 points.
        if (c > 0 && ends[c] <= previous)
            return "TrueType font with a glyph whose contour end points do not rise";
        previous = ends[c];
    }
    std::size_t at = 12 + 2 * contours;
    if (!glyph.holds(at, glyph.u16(at - 2)))
        return "TrueType font with a glyph whose instructions run past it";
    at += glyph.u16(at - 2);
    std::vector<std::uint8_t> flags(std::size_t(ends.back()) + 1);
    // Order matters: `at` moves on from the flags to all x values, then all y values.
    if (!readFlags(glyph, at, flags) || !readCoordinates(glyph, at, flags, kShortX, kSameX, outline.reach) ||
        !readCoordinates(glyph, at, flags, kShortY, kSameY, outline.reach))
        return "TrueType font with a glyph whose points run past it";
    // A contour that starts off the curve is closed from its next point, which must exist.
    if (!(flags.back() & kOnCurve) &&
        (contours == 1 ? ends.back() == 0 : ends[contours - 2] + 1 == ends.back()))
        return "TrueType font with a glyph whose last contour is one point off the curve";
    // An upper bound, as closing a contour can add vertices beyond its points: 8 points in 2
    // contours count as 12.
    outline.vertices = flags.size() + 2ull * contours;
    return {};
}

// Checks every glyph once, components before the glyphs made of them.
class GlyphChecker {
public:
    // `offsets` is kept by reference and must outlive the checker; it needs at least one entry, or
    // size() - 1 wraps.
    GlyphChecker(FontBytes glyf, const std::vector<std::size_t>& offsets)
        : glyf_(glyf),
          offsets_(offsets),
          state_(offsets.size() - 1, State::Unchecked),
          outlines_(offsets.size() - 1) {}

    // Meeting a glyph still in state Checking means the recursion came back to it. A failed glyph
    // also ends as Checked, which works because its reason goes straight up and stops the walk.
    std::string check(std::size_t g, int depth) {
        if (state_[g] == State::Checked) return {};
        if (state_[g] == State::Checking) return "TrueType font with a glyph made of itself";
        if (depth > kMaxComponentDepth) return "TrueType font with glyph components nested too deep";
        state_[g] = State::Checking;
        const std::size_t length = offsets_[g + 1] - offsets_[g];
        std::string why;
        // A glyph without bytes is blank and keeps its zero Outline.
        if (length > 0) why = checkGlyph(glyf_.slice(offsets_[g], length), outlines_[g], depth);
        state_[g] = State::Checked;
        return why;
    }

private:
    enum class State { Unchecked, Checking, Checked };

    std::string checkGlyph(FontBytes glyph, Outline& outline, int depth) {
        if (!glyph.holds(0, 10)) return "TrueType font with a glyph shorter than its header";
        const std::int32_t contours = glyph.s16(0);
        if (contours > 0) return checkSimple(glyph, std::uint32_t(contours), outline);
        return contours < 0 ? checkCompound(glyph, outline, depth) : "";
    }

    std::string checkCompound(FontBytes glyph, Outline& outline, int depth) {
        constexpr const char* kShort = "TrueType font with a compound glyph that runs past its bytes";
        std::size_t at = 10;
        for (bool more = true; more;) {
            if (!glyph.holds(at, 4)) return kShort;
            const std::uint32_t flags = glyph.u16(at), component = glyph.u16(at + 2);
            at += 4;
            // Placing a component by matching points is not something the rasteriser does.
            if (!(flags & 2)) return "TrueType font with a glyph component placed by points";
            const bool wordArgs = flags & 1;
            if (!glyph.holds(at, wordArgs ? 4 : 2)) return kShort;
            const double dx = wordArgs ? glyph.s16(at) : double(std::int8_t(glyph.u8(at)));
            const double dy = wordArgs ? glyph.s16(at + 2) : double(std::int8_t(glyph.u8(at + 1)));
            at += wordArgs ? 4 : 2;
            double m[4] = {1, 0, 0, 1};
            const int scales = flags & 8 ? 1 : flags & 64 ? 2 : flags & 128 ? 4 : 0;
            if (!glyph.holds(at, 2ull * scales)) return kShort;
            // Scales are fixed point with 14 fraction bits, so 24576 is 1.5.
            for (int i = 0; i < scales; ++i) m[i] = glyph.s16(at + 2 * std::size_t(i)) / 16384.0;
            at += 2 * std::size_t(scales);
            if (scales == 1) m[3] = m[0];
            // The second of two scales was read into m[1] but belongs on the diagonal.
            if (scales == 2) m[3] = m[1], m[1] = 0;
            // There is one more offset than glyphs: with 3 glyphs, component 3 gives 4 >= 4 and is
            // refused.
            if (component + 1 >= offsets_.size()) return "TrueType font with a glyph component it lacks";
            // Must come before outlines_[component] is read, as this call fills it in. The vector
            // never grows, so `outline` stays valid through the recursion.
            if (std::string why = check(component, depth + 1); !why.empty()) return why;
            const Outline& part = outlines_[component];
            // The rasteriser scales by each column's length as well as by the matrix.
            const double sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
            // Bounds the farthest transformed point on either axis. Scale 2, part reach 1000 and
            // dx 100 give 2 * (2 * 1000 + 100) = 4200.
            const double reach =
                std::max(sx * ((std::abs(m[0]) + std::abs(m[2])) * part.reach + std::abs(dx)),
                         sy * ((std::abs(m[1]) + std::abs(m[3])) * part.reach + std::abs(dy)));
            if (part.vertices > 0 && !(reach <= kMaxCoordinate))
                return "TrueType font with a glyph component moved or scaled out of range";
            // Added on each use, even of a glyph already checked, so repeated components count in
            // full.
            outline.vertices += part.vertices;
            outline.reach = std::max(outline.reach, reach);
            if (outline.vertices > kMaxVertices) return "TrueType font with a glyph of too many points";
            more = flags & 32;
        }
        return {};
    }

    FontBytes glyf_;
    const std::vector<std::size_t>& offsets_;
    std::vector<State> state_;
    std::vector<Outline> outlines_;
};

}  // namespace

std::string checkGlyphOutlines(FontBytes glyf, const std::vector<std::size_t>& offsets) {
    GlyphChecker checker(glyf, offsets);
    for (std::size_t g = 0; g + 1 < offsets.size(); ++g)
        if (std::string why = checker.check(g, 0); !why.empty()) return why;
    return {};
}

}  // namespace engine
