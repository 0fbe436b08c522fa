#pragma once

#include "engine/text/TrueTypeBytes.h"

#include <optional>
#include <string>
#include <vector>

// The checks of a font's tables behind checkTrueTypeTables, one per table the rasteriser
// reads: each is given that table's bytes (inside the file) and answers empty when every read
// the rasteriser makes of it stays inside, else a one-line reason.
namespace engine {

// Every Unicode subtable of the character map (the rasteriser picks the last Unicode or
// Windows-Unicode record), in a format it reads, with all it searches inside.
std::string checkCharacterMap(FontBytes cmap);

// Every glyph's outline, simple or compound: points, flags and coordinates inside its bytes,
// components that name glyphs of the font without a cycle, and coordinates that stay 16-bit
// numbers once a component's transform is applied. `offsets` has one entry per glyph and one
// more, rising, within `glyf`.
std::string checkGlyphOutlines(FontBytes glyf, const std::vector<std::size_t>& offsets);

// The pair-kerning lookups of GPOS, or the first 'kern' subtable when there is no GPOS (either
// may be missing from the font).
std::string checkKerning(std::optional<FontBytes> gpos, std::optional<FontBytes> kern);

}  // namespace engine
