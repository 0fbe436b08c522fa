#include "platform/desktop/HeadlessRunner.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/WindowHost.h"

#include <cstdio>

int main(int argc, char** argv) {
    int status = 0;
    const auto options = desktop::parseOptions(argc, argv, status);
    if (!options) return status;
    if (const auto problem = desktop::assetDirProblem(options->assets)) {
        std::fprintf(stderr, "riddle: %s\n", problem->c_str());
        return 2;
    }
    return options->headless ? desktop::runHeadless(*options) : desktop::runWindow(*options);
}
