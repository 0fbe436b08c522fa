#pragma once

#include <span>
#include <string>

namespace engine {

// Checks what the TrueType rasteriser reads without bounds checks of its own: the table
// directory, and that the glyph location, glyph and metrics tables hold every glyph they
// name. Empty when the font may be handed to it, else a one-line reason.
std::string checkTrueTypeTables(std::span<const unsigned char> font);

}  // namespace engine
