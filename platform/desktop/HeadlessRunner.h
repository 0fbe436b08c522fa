#pragma once

#include "platform/desktop/Options.h"

namespace platform::desktop {

// Runs the game without a window on fixed 1/60 s frames, driven by a script, printing
// events as JSON lines on standard output. Returns the exit status.
int runHeadless(const Options& options);

}  // namespace platform::desktop
