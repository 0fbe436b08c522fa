#pragma once

#include <cstdint>

#include "Canvas.h"
#include "Palette.h"
#include "Widgets.h"

namespace artgen {

// Wood: banded colour across the grain, wavy grain lines along it and the odd knot.
void woodGrain(Canvas& c, Rect area, Rgb base, std::uint32_t seed, bool vertical, double lineSpacing = 5.0);

// A wall of dressed stone blocks in running bond, each block bevelled and slightly different in tone.
void stoneBlocks(Canvas& c, Rect area, double rowHeight, Rgb base, std::uint32_t seed);

// Brushed metal sheet with a soft sheen band.
void brushedMetal(Canvas& c, Rect area, Rgb base, std::uint32_t seed, bool vertical);

// Round rivet heads.
void rivet(Canvas& c, double cx, double cy, double r, Rgb base);

// A raised or sunk bevel around a rectangle: light on the lit side, dark on the other.
void bevel(Canvas& c, Rect r, double radius, double width, bool raised, double strength = 1.0);

}  // namespace artgen
