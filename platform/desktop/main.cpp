#include "platform/desktop/HeadlessRunner.h"
#include "platform/desktop/Options.h"
#include "platform/desktop/WindowHost.h"

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The start checks its pictures on short-lived threads. With an arena each, what they
    // free would stay in arenas the game thread never allocates from again.
    mallopt(M_ARENA_MAX, 1);
#endif
    int status = 0;
    const auto options = platform::desktop::parseOptions(argc, argv, status);
    if (!options) return status;
    if (const auto problem = platform::desktop::assetDirProblem(options->assets)) {
        std::fprintf(stderr, "riddle: %s\n", problem->c_str());
        return 2;
    }
    return options->headless ? platform::desktop::runHeadless(*options)
                             : platform::desktop::runWindow(*options);
}
