#pragma once

#include <string>

#include "Font.h"
#include "Output.h"
#include "Palette.h"

namespace artgen {

// Look of a bitmap font: glyphs are filled with a vertical gradient over an outline and a soft shadow.
struct BmFontStyle {
    int pixelSize = 32;
    Rgb fillTop = pal::white;
    Rgb fillBottom = pal::white;
    Rgb outline = pal::ink;
    double outlineWidth = 0.0;  // pixels
    Rgb shadow = pal::ink;
    double shadowOpacity = 0.0;
    int shadowDx = 0;
    int shadowDy = 0;
    int shadowBlur = 0;
    int extraAdvance = 0;  // added to every pen advance so outlines of neighbours do not collide
    int spacing = 2;       // empty pixels between glyphs on the page
    int pageWidth = 256;
    int pageHeight = 256;
    int scale = 1;  // pixels per design pixel of the figures above; writeBmFont sets it from the output
};

// Rasterises printable ASCII with FreeType and writes an AngelCode text .fnt plus its one page picture.
// `fntPath` and `pagePath` are relative to the output root; the page must sit in the .fnt's folder.
// `design` is the look at scale 1; at a higher output scale every glyph, length and metric is that many times
// larger, and the advances, kerning, line height and base are exactly the design figures times the scale.
void writeBmFont(Output& out, const Font& font, const BmFontStyle& style, const std::string& fntPath,
                 const std::string& pagePath);

}  // namespace artgen
