/*
 * Creates a WebGL context on the selected canvas, makes it current, and sizes the drawing buffer
 * in device pixels. A failed creation leaves a handle that isValid rejects, so the destructor
 * destroys nothing.
 */
#include "platform/web/WebGlContext.h"

#include <emscripten/html5.h>
#include <cmath>

namespace platform::web {

WebGlContext::WebGlContext(std::string selector) : selector_(std::move(selector)) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    // The game covers the whole canvas with opaque pictures: no alpha to composite with the
    // page, no depth or stencil, and edges as the software renderer draws them.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = false;
    attrs.enableExtensionsByDefault = false;
    handle_ = emscripten_webgl_create_context(selector_.c_str(), &attrs);
    if (isValid()) emscripten_webgl_make_context_current(handle_);
}

WebGlContext::~WebGlContext() {
    if (isValid()) emscripten_webgl_destroy_context(handle_);
}

engine::Size WebGlContext::cssSize() const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    return {float(width), float(height)};
}

engine::Size WebGlContext::fitDrawingBuffer(engine::Size cssSize) {
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to the nearest pixel: 333 CSS pixels at ratio 1.5 give 499.5, hence 500. A collapsed
    // box still gets 1 pixel.
    const int width = std::max(1, int(std::lround(cssSize.width * ratio)));
    const int height = std::max(1, int(std::lround(cssSize.height * ratio)));
    // Setting a canvas's size clears its picture even when the size is the same, so it is done
    // only on a change. The first call sets it, as width_ starts at 0.
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
        width_ = width;
        height_ = height;
    }
    return {float(width_), float(height_)};
}

}  // namespace platform::web
