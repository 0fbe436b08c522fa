#pragma once

#include <span>
#include <string>

namespace engine {

// Checks everything the TrueType rasteriser reads without bounds checks of its own, before
// it reads it: the table directory, the headers, the metrics of every glyph, the Unicode
// character map it searches, every glyph's outline and the kerning it looks up. Empty when
// the font may be handed to it, else a one-line reason.
std::string checkTrueTypeTables(std::span<const unsigned char> font);

}  // namespace engine
