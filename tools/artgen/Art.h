#pragma once

#include "Font.h"
#include "Output.h"

namespace artgen {

// Everything a picture family needs: where to write and the faces to letter with.
struct ArtContext {
    Output& out;
    const FreeTypeLibrary& freetype;
    const Font& sans;       // DejaVu Sans Bold: titles, buttons, letters
    const Font& condensed;  // DejaVu Sans Condensed Bold: small print that must fit
    const Font& serif;      // DejaVu Serif Bold: carved inscriptions on the temple door
};

// Where the DejaVu faces live on a Debian system.
inline constexpr const char* fontFolder = "/usr/share/fonts/truetype/dejavu/";

void makeSplash(ArtContext& ctx);
void makeMainMenu(ArtContext& ctx);
void makeComingSoon(ArtContext& ctx);
void makeLevelSelect(ArtContext& ctx);
void makeRiddleParts(ArtContext& ctx);  // backscreen, board, letter wheel
void makeWoodenSet(ArtContext& ctx);
void makeStoneSet(ArtContext& ctx);
void makeMetalSet(ArtContext& ctx);
void makeIcon(ArtContext& ctx);
void makeBitmapFonts(ArtContext& ctx);
void makeBundledFace(ArtContext& ctx);  // the TrueType face and its licence, copied as they are
void makeHostPages(ArtContext& ctx);

// The folder, inside the asset root, of the set drawn at twice the design resolution; it holds the same
// relative paths as the root for every picture and bitmap font the game draws.
inline constexpr const char* doubleScaleFolder = "2x";

}  // namespace artgen
