#pragma once

#include "engine/image/Image.h"

#include <vector>

namespace engine {

// A rectangle of a picture (pixels, from its top-left) and what drawing it at full opacity
// takes: a copy where every pixel is opaque, nothing where every pixel is clear, a blend
// elsewhere.
struct AlphaRegion {
    enum class Kind { Opaque, Mixed, Clear };
    int x = 0, y = 0, width = 0, height = 0;
    Kind kind = Kind::Mixed;
    friend bool operator==(const AlphaRegion&, const AlphaRegion&) = default;
};

// The picture cut into a few such rectangles that cover it exactly, from squares of
// `kAlphaTile` pixels classed by their alpha and joined along rows and down columns, the
// opaque ones first, then the mixed, then the clear. Empty when the cut would not pay: a
// picture under 128 pixels a side, one whose opaque and clear squares are under half of it,
// or one of more than 16 pieces.
std::vector<AlphaRegion> alphaRegions(const RgbaPixels& pixels);

inline constexpr int kAlphaTile = 16;

}  // namespace engine
