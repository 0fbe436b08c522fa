#pragma once

#include <memory>
#include <string>

namespace engine::gles2 {

// An OpenGL ES 2 context with no display and no surface (Mesa's surfaceless platform),
// current on the thread that made it: GPU drawing for screenshots and tests. Draw into an
// OffscreenTarget, since there is no default framebuffer.
class EglHeadlessContext {
public:
    // Null with a one-line reason in `error` when EGL has no such platform or context.
    static std::unique_ptr<EglHeadlessContext> make(std::string& error);
    ~EglHeadlessContext();
    EglHeadlessContext(const EglHeadlessContext&) = delete;
    EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

    // Makes it current on the calling thread again.
    bool makeCurrent() const;
    // GL_RENDERER and GL_VERSION, e.g. "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa".
    std::string describe() const;

private:
    EglHeadlessContext() = default;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
};

}  // namespace engine::gles2
