/*
 * Refuses to open a window, naming --headless on standard error, with status 2.
 */
#include "platform/desktop/WindowHost.h"

#include <cstdio>

namespace platform::desktop {

int runWindow(const Options&) {
    std::fprintf(stderr, "riddle: this build has no window; run it with --headless\n");
    return 2;
}

}  // namespace platform::desktop
