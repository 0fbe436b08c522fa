#pragma once

#include "platform/web/WebHost.h"

namespace web {

// Hands the page's mouse, touch, keyboard and visibility events to `host`: mouse and
// fingers on the canvas are touches, Escape is the back key, a hidden page is in the
// background. `host` must outlive the page's listeners (the page's life).
void listenToPage(const char* canvasSelector, WebHost& host);

}  // namespace web
