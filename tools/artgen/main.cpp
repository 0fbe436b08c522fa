// riddle-artgen: draws every picture, font and page the game ships, into the folder given on the command line.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Art.h"

namespace {

// The pictures and bitmap fonts the game draws, at the output's scale.
void drawPictures(artgen::ArtContext& ctx) {
    using namespace artgen;
    makeSplash(ctx);
    makeMainMenu(ctx);
    makeComingSoon(ctx);
    makeLevelSelect(ctx);
    makeRiddleParts(ctx);
    makeWoodenSet(ctx);
    makeStoneSet(ctx);
    makeMetalSet(ctx);
    makeBitmapFonts(ctx);
}

void generate(const std::string& folder) {
    using namespace artgen;
    FreeTypeLibrary freetype;
    const std::string dir = fontFolder;
    const Font sans(freetype, dir + "DejaVuSans-Bold.ttf");
    const Font condensed(freetype, dir + "DejaVuSansCondensed-Bold.ttf");
    const Font serif(freetype, dir + "DejaVuSerif-Bold.ttf");

    Output out(folder);
    ArtContext ctx{out, freetype, sans, condensed, serif};
    drawPictures(ctx);
    makeIcon(ctx);
    makeBundledFace(ctx);
    makeHostPages(ctx);

    Output doubled(std::filesystem::path(folder) / doubleScaleFolder, 2);
    ArtContext doubledCtx{doubled, freetype, sans, condensed, serif};
    drawPictures(doubledCtx);
    std::printf("riddle-artgen: wrote %zu files to %s and %zu to its %s folder\n", out.written().size(),
                folder.c_str(), doubled.written().size(), doubleScaleFolder);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(stderr, "usage: riddle-artgen OUTPUT_DIR\n");
        return 2;
    }
    int status = 0;
    try {
        generate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "riddle-artgen: error: %s\n", e.what());
        status = 1;
    }
    // Drop cairo's caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    return status;
}
