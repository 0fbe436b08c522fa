#pragma once

#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Options.h"

#include <functional>

namespace platform::desktop {

// What a build of the riddle program has beyond the headless runner's logic, handed over by
// its main: a build without one (the WebAssembly runner under node) leaves it empty.
struct Backends {
    // The headless runner's drawing for `--draw` and screenshots.
    DrawingFactory drawing;
    // Plays the game in a window until it closes, beside the check of the files (runWindow);
    // returns the exit status.
    std::function<int(const Options&)> window;
};

// The riddle program: reads the flags, checks the assets, runs the window or the headless
// runner. Returns the exit status.
int runProgram(int argc, char** argv, const Backends& backends);

}  // namespace platform::desktop
