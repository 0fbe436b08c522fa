#include "platform/desktop/HeadlessRunner.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/WindowHost.h"

#include <cstdio>

int main(int argc, char** argv) {
    int status = 0;
    const auto options = desktop::parseOptions(argc, argv, status);
    if (!options) return status;
    if (const auto missing = desktop::missingAsset(options->assets)) {
        std::fprintf(stderr,
                     "riddle: asset directory %s lacks %s; pass --assets DIR, the folder that holds the game's "
                     "arial.ttf, Image/, Level1to20/ and fonts/\n",
                     options->assets.c_str(), missing->c_str());
        return 2;
    }
    return options->headless ? desktop::runHeadless(*options) : desktop::runWindow(*options);
}
