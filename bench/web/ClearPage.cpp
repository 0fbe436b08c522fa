// The bare page the browser build's start is measured against: a WebGL 1 context on a canvas
// that clears it once, from the first animation frame, and tells the page when.
#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

EM_BOOL clearOnce(double, void*) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EM_ASM(window.firstFrameMs = performance.now(););
    return EM_FALSE;
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 1;
    attrs.alpha = false;
    attrs.antialias = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_request_animation_frame_loop(clearOnce, nullptr);
    return 0;
}
