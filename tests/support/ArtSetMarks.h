#pragma once

#include "engine/core/Geometry.h"
#include "engine/image/Image.h"

#include <filesystem>

namespace testsupport {

// Full-screen pictures that show in a drawn frame which art set they came from and that they
// were laid out at their design size: each set's copy is one colour with a band of another
// along its left edge, so a copy drawn twice too large shows no band at the left.
struct ArtSetMark {
    engine::Color3 band;
    engine::Color3 fill;
};
inline constexpr ArtSetMark kDesignSetMark{{255, 255, 0}, {0, 255, 255}};
inline constexpr ArtSetMark kDoubleSetMark{{0, 255, 0}, {255, 0, 255}};
// The band's width, as a share of the picture's.
inline constexpr float kMarkBandShare = 0.1f;

// Replaces the splash and main menu backgrounds under `root` by marked pictures of
// `designSize`, and their copies in its twice-resolution set by marked ones of twice that.
void writeArtSetMarks(const std::filesystem::path& root, engine::Size designSize);

// The set (1 or 2) whose mark `frame` (a whole screen of any size, the 800 x 480 design kept
// in shape in its middle) shows near the design area's top left, or 0 when it shows neither.
int artSetMarkShown(const engine::RgbaPixels& frame);

}  // namespace testsupport
