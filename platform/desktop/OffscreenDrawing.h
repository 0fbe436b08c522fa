#pragma once

#include "engine/Director.h"

#include <memory>
#include <string>

namespace desktop {

// The headless runner's drawing with no display: every frame (`--draw`) and screenshots.
// A build that draws nothing (the WebAssembly runner under node) has none.
class OffscreenDrawing {
public:
    virtual ~OffscreenDrawing() = default;
    // Draws what the director shows now, as a window would.
    virtual void drawFrame(const engine::Director& director) = 0;
    // Draws what the director shows now into a PNG file; false with a reason in `error`.
    virtual bool screenshot(const engine::Director& director, const std::string& file, std::string& error) = 0;
};

// The drawing this build has, or null when it draws nothing.
std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing();

}  // namespace desktop
