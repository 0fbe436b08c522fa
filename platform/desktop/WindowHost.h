#pragma once

#include "platform/desktop/Options.h"

namespace platform::desktop {

// Plays the game in a desktop window until it is closed. Returns the exit status.
int runWindow(const Options& options);

}  // namespace platform::desktop
