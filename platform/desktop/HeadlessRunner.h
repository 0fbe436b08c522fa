#pragma once

#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Options.h"

namespace platform::desktop {

// Runs the game without a window on fixed 1/60 s frames, driven by a script, printing
// events as JSON lines on standard output. `--draw` frames and screenshots draw on what
// `makeDrawing` makes, the first time one is wanted; with no factory they fail as a build that
// cannot draw. Returns the exit status.
int runHeadless(const Options& options, const DrawingFactory& makeDrawing);

}  // namespace platform::desktop
