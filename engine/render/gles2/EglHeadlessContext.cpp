/*
 * Brings up an OpenGL ES 2 context through EGL with no window and no surface. make() goes through
 * the steps in the order EGL needs: find the surfaceless display, initialise it, bind the ES API,
 * choose a config and create the context, then make it current. A step that fails fills `error`
 * and returns null, and the destructor of the half-built object releases the context if there was
 * one.
 */
#include "engine/render/gles2/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine::gles2 {
namespace {

// Matches whole names in a space-separated list. A plain strstr would also accept a longer name
// that starts the same: "EGL_KHR_image" is found inside "EGL_KHR_image_base", but the next
// character is '_', so the search goes on behind it.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay surfacelessDisplay() {
    // Asked without a display, EGL lists its client extensions, or gives null when it has no such
    // list; hasExtension takes null as "not there".
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
        return EGL_NO_DISPLAY;
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return getPlatformDisplay
               ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
               : EGL_NO_DISPLAY;
}

EGLContext makeContext(EGLDisplay display) {
    // Left out, EGL_SURFACE_TYPE would default to configs for windows, which a display without
    // windows need not offer. The colour sizes are minimums.
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE,
                                   EGL_OPENGL_ES2_BIT,
                                   EGL_SURFACE_TYPE,
                                   EGL_PBUFFER_BIT,
                                   EGL_RED_SIZE,
                                   8,
                                   EGL_GREEN_SIZE,
                                   8,
                                   EGL_BLUE_SIZE,
                                   8,
                                   EGL_ALPHA_SIZE,
                                   8,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, hence the test of the count.
    if (!eglChooseConfig(display, configWanted, &config, 1, &count) || count < 1) return EGL_NO_CONTEXT;
    const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
}

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::make(std::string& error) {
    EGLDisplay display = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no EGL display without a window (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    std::unique_ptr<EglHeadlessContext> made(new EglHeadlessContext);
    // Set before the context is made, because the destructor needs the display to destroy it if
    // makeCurrent fails below.
    made->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || (made->context_ = makeContext(display)) == EGL_NO_CONTEXT) {
        error = "no OpenGL ES 2 context on the surfaceless EGL display";
        return nullptr;
    }
    if (!made->makeCurrent()) {
        error = "cannot make the surfaceless OpenGL ES context current";
        return nullptr;
    }
    return made;
}

// Terminating the display would end every other context on it in this process too.
EglHeadlessContext::~EglHeadlessContext() {
    if (!context_) return;
    // EGL puts off destroying a context while it is current, so it is released from this thread
    // first.
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool EglHeadlessContext::makeCurrent() const {
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

std::string EglHeadlessContext::describe() const {
    // glGetString gives null when no context is current; that shows as "?".
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

}  // namespace engine::gles2
