/*
 * Shows draw lists in an SDL window through OpenGL ES 2. The factory's prepareWindow() comes
 * before the window is created, and make() then builds the context and leaves it current for the
 * surface. makeCanvas() has to run before draw(), which fills the back buffer; present() swaps it
 * to the screen.
 */
#include "platform/desktop/WindowSurface.h"

#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/render/sdl/SdlHandles.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::desktop {
namespace {

// Declared so that the canvas's GL objects go before the context.
class Gles2WindowSurface final : public WindowSurface {
public:
    Gles2WindowSurface(SDL_Window* window, engine::GlContextPtr context, bool vsync)
        : window_(window),
          context_(std::move(context)),
          vsync_(vsync) {}

    engine::Size drawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {float(w), float(h)};
    }
    bool hasVsync() const override { return vsync_; }
    void makeCanvas(engine::Size designSize) override {
        // The old canvas goes before the new one is built, so their GL objects never exist side by
        // side. Both need the context to be current already, as make() leaves it.
        canvas_.reset();
        canvas_ = std::make_unique<engine::gles2::Gles2Canvas>(designSize);
    }
    bool draw(const engine::DrawList& frame, const engine::ScreenFit& fit) override {
        // GL calls act on whichever context is current, so this one is chosen for each frame. A
        // failure is printed once for the surface's life, and false tells the caller that nothing
        // was drawn.
        if (SDL_GL_MakeCurrent(window_, context_.get()) != 0) {
            if (!reportedFailure_)
                std::fprintf(stderr, "riddle: cannot draw the frame: %s\n", SDL_GetError());
            reportedFailure_ = true;
            return false;
        }
        // Framebuffer 0 is the window itself, whatever target was bound before.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        canvas_->setFit(fit);
        frame.replay(*canvas_);
        return true;
    }
    void present() override { SDL_GL_SwapWindow(window_); }
    void freeGoneUploads() override {
        // GL objects can be deleted only with their context current; if it cannot be made so, this
        // call frees nothing. There is no canvas before makeCanvas().
        if (canvas_ && SDL_GL_MakeCurrent(window_, context_.get()) == 0) canvas_->freeGoneUploads();
    }
    engine::RgbaPixels readPixels(const engine::DrawList& presented, const engine::ScreenFit& fit) override {
        const engine::Size drawable = fit.screen();
        engine::RgbaPixels out = engine::RgbaPixels::transparent(int(drawable.width), int(drawable.height));
        // After a swap the back buffer is undefined: the presented frame is drawn there again.
        if (out.bytes.empty() || !draw(presented, fit)) {
            // Empty bytes are how the caller learns that there is no picture; width and height
            // stay set.
            out.bytes.clear();
            return out;
        }
        std::vector<std::uint8_t> bottomUp(out.bytes.size());
        // Rows are packed without padding, which the row size of width times 4 below relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        const std::size_t row = std::size_t(out.width) * 4;
        // GL's first row is the bottom one, the picture's is the top: at height 3, row 0 is copied
        // from row 2, and row 2 from row 0.
        for (int y = 0; y < out.height; ++y)
            std::memcpy(out.at(0, y), bottomUp.data() + std::size_t(out.height - 1 - y) * row, row);
        return out;
    }

private:
    SDL_Window* window_;
    engine::GlContextPtr context_;
    std::unique_ptr<engine::gles2::Gles2Canvas> canvas_;
    bool vsync_;
    bool reportedFailure_ = false;
};

class Gles2SurfaceFactory final : public WindowSurfaceFactory {
public:
    std::uint32_t prepareWindow() const override {
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before either.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Through EGL, the same path the renderer's GLES2 library takes everywhere else; on X11
        // the video subsystem was opened for EGL contexts (a GLX context that fails, as with a
        // broken GL driver, is an X error that ends the program inside Xlib).
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        return SDL_WINDOW_OPENGL;
    }
    std::unique_ptr<WindowSurface> make(SDL_Window* window, std::string& error) const override {
        engine::GlContextPtr context(SDL_GL_CreateContext(window));
        if (!context || SDL_GL_MakeCurrent(window, context.get()) != 0) {
            // The message is taken before the return frees the context, so SDL's error is still
            // the one that caused the failure.
            error = openFailure(std::string("cannot make an OpenGL ES 2 context: ") + SDL_GetError());
            return nullptr;
        }
        // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A
        // refusal is not an error: hasVsync() just reports false.
        const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
        return std::make_unique<Gles2WindowSurface>(window, std::move(context), vsync);
    }
    std::string openFailure(const std::string& why) const override {
        return "the gles2 renderer cannot start: " + why +
               "; the default renderer (--renderer sdl) needs no OpenGL driver";
    }
};

}  // namespace

const WindowSurfaceFactory& gles2Surfaces() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const Gles2SurfaceFactory factory;
    return factory;
}

}  // namespace platform::desktop
