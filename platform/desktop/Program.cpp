#include "platform/desktop/Program.h"

#include "game/app/RequiredAssets.h"
#include "platform/desktop/HeadlessRunner.h"

#include <cstdio>

namespace platform::desktop {

int runProgram(int argc, char** argv, const Backends& backends) {
    int status = 0;
    const auto options = parseOptions(argc, argv, status);
    if (!options) return status;
    if (const auto problem = assetDirProblem(options->assets)) {
        std::fprintf(stderr, "riddle: %s\n", problem->c_str());
        return 2;
    }
    // Present is not enough: a damaged picture would leave a button of no size, the game stuck.
    // The window shows its splash while the check runs (runWindow); a script gets no event
    // before it ends.
    if (options->headless || !backends.window) {
        if (const auto unusable = game::firstUnusableAsset(options->assets)) {
            std::fprintf(stderr, "riddle: %s\n", unusableAssetLine(*unusable).c_str());
            return 2;
        }
    }
    if (options->headless) return runHeadless(*options, backends.drawing);
    if (!backends.window) {
        std::fprintf(stderr, "riddle: this build has no window; run it with --headless\n");
        return 2;
    }
    return backends.window(*options);
}

}  // namespace platform::desktop
