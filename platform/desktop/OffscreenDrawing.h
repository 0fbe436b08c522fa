#pragma once

#include "engine/image/Image.h"
#include "engine/image/PngFile.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "platform/desktop/Options.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::desktop {

// The headless runner's drawing with no display, every frame (`--draw`) and screenshots: a
// canvas over a target of the screen's size, the design area where the fit puts it, and
// what was drawn.
class OffscreenDrawing {
public:
    virtual ~OffscreenDrawing() = default;
    virtual engine::Canvas& canvas() = 0;
    // What has been drawn, rows top to bottom.
    virtual engine::RgbaPixels readPixels() = 0;
    // Ends a frame as a window's present would: a GPU renderer sends its work off.
    virtual void present() {}

    // Draws what the director shows now, as a window would.
    void drawFrame(const engine::Director& director) {
        director.drawScene(canvas());
        present();
    }
    // Draws what the director shows now into a PNG file; false with a reason in `error`.
    bool screenshot(const engine::Director& director, const std::string& file, std::string& error) {
        drawFrame(director);
        return engine::writePng(file, readPixels(), &error);
    }
};

// Makes the drawing for `kind` over a target of the fit's screen size, the design area where
// the fit puts it; null with a one-line reason in `error` when it cannot be had. The
// program's main gives the headless runner one, or none in a build that draws nothing (the
// WebAssembly runner under node).
using DrawingFactory = std::function<std::unique_ptr<OffscreenDrawing>(
    RendererKind kind, const engine::ScreenFit& fit, std::string& error)>;

// The native program's drawings: SDL's software renderer, or the GLES2 renderer on an EGL
// context with no display, made current on the calling thread.
std::unique_ptr<OffscreenDrawing> makeOffscreenDrawing(RendererKind kind, const engine::ScreenFit& fit,
                                                       std::string& error);

}  // namespace platform::desktop
