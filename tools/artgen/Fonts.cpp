#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Art.h"
#include "BmFontWriter.h"

namespace artgen {
namespace {
// Every letter a wheel can show: the game turns wheels through A to Z and nothing else.
constexpr const char* kWheelLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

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
    // The TrueType face draws only the wheel letters at run time, so it ships cut down to
    // them (the whole face is 700 KB, the capitals 13 KB with its naming and licence: the browser downloads it on every
    // first visit), its outlines unchanged, licence beside it. The game draws with
    // stb_truetype, which reads no hinting. fontTools' output is the same on every run.
    const std::filesystem::path subset = std::filesystem::temp_directory_path() /
                                         ("riddle-artgen-face-" + std::to_string(::getpid()) + ".ttf");
    const std::string command = "/usr/bin/python3 -m fontTools.subset '" + std::string(fontFolder) +
                                "DejaVuSans-Bold.ttf' --text=" + kWheelLetters +
                                " --no-hinting --layout-features='' --name-IDs='*' --output-file='" +
                                subset.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(
            "fontTools could not cut the wheel-letter face (python3-fonttools installed?)");
    ctx.out.copy(subset, "arial.ttf");
    std::filesystem::remove(subset);
    ctx.out.copy("/usr/share/doc/fonts-dejavu-core/copyright", "arial.LICENSE.txt");
}

}  // namespace artgen
