#include <string>

#include "Art.h"
#include "BmFontWriter.h"

namespace artgen {

void makeBitmapFonts(ArtContext& ctx) {
    // Riddle text: drawn four times too big and shown at a quarter, so it stays crisp on any screen.
    // White with a dark rim reads on the slate board and still takes a tint from the label colour.
    BmFontStyle riddle;
    riddle.pixelSize = 64;
    riddle.fillTop = pal::white;
    riddle.fillBottom = hex(0xF2EAD8);
    riddle.outline = hex(0x13261F);
    riddle.outlineWidth = 3.0;
    riddle.shadow = hex(0x0A1310);
    riddle.shadowOpacity = 0.55;
    riddle.shadowDy = 3;
    riddle.shadowBlur = 4;
    riddle.spacing = 2;
    riddle.pageWidth = 1024;
    riddle.pageHeight = 512;
    writeBmFont(ctx.out, ctx.sans, riddle, "Level1to20/text.fnt", "Level1to20/text.png");

    // Level numbers on the select cells: white on a dark brown rim, matching the orange cell faces.
    BmFontStyle numbers;
    numbers.pixelSize = 20;
    numbers.fillTop = pal::white;
    numbers.fillBottom = hex(0xFFE7B0);
    numbers.outline = hex(0x5A2608);
    numbers.outlineWidth = 2.0;
    numbers.shadow = pal::ink;
    numbers.shadowOpacity = 0.45;
    numbers.shadowDy = 1;
    numbers.shadowBlur = 2;
    numbers.spacing = 2;
    numbers.pageWidth = 256;
    numbers.pageHeight = 256;
    writeBmFont(ctx.out, ctx.sans, numbers, "fonts/lvlpgfont-export.fnt", "fonts/lvlpgfont-export.png");
}

void makeBundledFace(ArtContext& ctx) {
    // The TrueType face the game renders with at run time ships unmodified, licence beside it.
    ctx.out.copy(std::string(fontFolder) + "DejaVuSans-Bold.ttf", "arial.ttf");
    ctx.out.copy("/usr/share/doc/fonts-dejavu-core/copyright", "arial.LICENSE.txt");
}

}  // namespace artgen
