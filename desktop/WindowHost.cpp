/*
 * Refuses window mode with a hint on standard error and returns 2.
 */
#include "desktop/WindowHost.h"

#include <cstdio>

namespace desktop {

int runWindow(const Options&) {
    std::fputs("riddle: window mode is not available in this build; use --headless\n", stderr);
    return 2;
}

}  // namespace desktop
