#pragma once

#include "platform/web/WebHost.h"

namespace platform::web {

// Hands the page's mouse, wheel, touch, keyboard and visibility events to `host`: mouse and
// fingers on the canvas are touches, the wheel and the right button are steps, the keys are
// the game's keys (platform/common/Controls.h), a hidden page is in the background. `host`
// must outlive the page's listeners (the page's life).
void listenToPage(const char* canvasSelector, WebHost& host);

// Reads the gamepads the browser has (its Gamepad API, standard layout) and hands `host` the
// keys their presses make; called once an animation frame, as the API has no events for
// buttons. Whether any is connected.
bool readGamepads(WebHost& host);

}  // namespace platform::web
