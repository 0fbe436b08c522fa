#pragma once

#include <string_view>

#include "Canvas.h"
#include "Font.h"
#include "Palette.h"

namespace artgen {

// How a headline or button label is dressed: gradient fill, outline, drop shadow and an optional shine.
struct TextStyle {
    double size = 32.0;
    Rgb top = pal::white;
    Rgb bottom = pal::white;
    Rgb outline = pal::ink;
    double outlineWidth = 0.0;  // pixels outside the glyph edge
    Rgb shadow = pal::ink;
    double shadowOpacity = 0.0;
    double shadowDx = 0.0;
    double shadowDy = 3.0;
    int shadowBlur = 6;
    double shine = 0.0;  // strength of the white shine over the upper half of the letters
};

// Draws text centred on cx with its baseline at `baseline`.
void drawText(Canvas& canvas, const Font& font, std::string_view text, double cx, double baseline,
              const TextStyle& style);

// Same, but centres the capitals vertically on cy instead of taking a baseline.
void drawTextMiddle(Canvas& canvas, const Font& font, std::string_view text, double cx, double cy,
                    const TextStyle& style);

}  // namespace artgen
