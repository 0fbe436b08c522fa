#pragma once

#include "platform/desktop/Options.h"

namespace platform::desktop {

// Plays the game in a desktop window until it is closed. Returns the exit status. The splash
// shows once the asset check (game::AssetCheck) has passed its pictures; after the first frame
// the window waits for the rest of it, and an unusable file ends the program with status 2
// and one line naming it, as it does when there is no display.
int runWindow(const Options& options);

}  // namespace platform::desktop
