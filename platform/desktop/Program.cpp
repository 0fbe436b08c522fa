#include "platform/desktop/Program.h"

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
    if (options->headless) return runHeadless(*options, backends.drawing);
    if (!backends.window) {
        std::fprintf(stderr, "riddle: this build has no window; run it with --headless\n");
        return 2;
    }
    return backends.window(*options);
}

}  // namespace platform::desktop
