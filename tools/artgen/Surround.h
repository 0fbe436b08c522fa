#pragma once

#include <string>

#include "Art.h"

namespace artgen {

// How far the margins' pictures reach past the design area, in design pixels on each side:
// enough for a 21:9 screen (1120 x 480) and a 4:3 one (800 x 600).
inline constexpr int surroundReachX = 160;
inline constexpr int surroundReachY = 60;
// The folder, inside each art set, of the margins' pictures.
inline constexpr const char* surroundFolder = "wide/";

// Every margins' picture is the design size plus the reach on each side, written as
// `wide/<stem>.jpg`, and fades from nothing at the design edge to one colour at its rim (the
// mean of its own rim), which its outermost pixels hold and a host fills with beyond it.

// A canvas for the margins' picture, its origin moved to the design area's corner, for a
// background whose drawing can go on past the design edge (skyBackdrop with the reach).
Canvas surroundCanvas(ArtContext& ctx);
// Writes the margins' picture drawn on a surroundCanvas.
void writeSurround(ArtContext& ctx, const Canvas& wide, const std::string& stem);
// Writes the margins' picture of `background` (the design size), whose drawing cannot go
// on: its own opaque band along each edge is folded outwards, as in a mirror, so the
// pixels either side of the design edge continue.
void writeFoldedSurround(ArtContext& ctx, const Canvas& background, const std::string& stem);

}  // namespace artgen
