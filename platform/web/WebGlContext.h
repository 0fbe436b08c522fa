#pragma once

#include "engine/core/Geometry.h"

#include <emscripten/html5_webgl.h>
#include <string>

namespace platform::web {

// A WebGL 1 context on a page's canvas, current on this thread while it lives.
class WebGlContext {
public:
    // `selector` names the canvas ("#canvas"); the context is invalid where the browser has
    // no WebGL.
    explicit WebGlContext(std::string selector);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    bool isValid() const { return handle_ > 0; }
    // The canvas box in CSS pixels.
    engine::Size cssSize() const;
    // Sizes the drawing buffer to the canvas box at the display's pixel ratio, so that the
    // picture is sharp on a high-density screen; returns it in device pixels.
    engine::Size fitDrawingBuffer(engine::Size cssSize);

private:
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::web
