#include "platform/desktop/RenderNode.h"
#include "platform/desktop/WindowSurface.h"

#include "engine/render/sdl/SdlCanvas.h"
#include "engine/render/sdl/SdlHandles.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform::desktop {
namespace {

// Whether an OpenGL renderer draws on a rasterizer in software (llvmpipe under a virtual
// display): that costs several times what SDL's own software renderer does.
bool drawsWithSoftwareGl(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// The window's pixel format where it is one of the 32-bit ones pictures are uploaded in, else
// the usual XRGB.
Uint32 drawingFormat(SDL_Window* window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    for (Uint32 known : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XBGR8888,
                         SDL_PIXELFORMAT_ABGR8888})
        if (format == known) return format;
    return SDL_PIXELFORMAT_XRGB8888;
}

// Declared so that the canvas's textures go before their renderer.
class SdlWindowSurface final : public WindowSurface {
public:
    SdlWindowSurface(SDL_Window* window, engine::RendererPtr renderer, bool vsync)
        : window_(window),
          renderer_(std::move(renderer)),
          vsync_(vsync) {}

    engine::Size drawableSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        return {float(w), float(h)};
    }
    bool hasVsync() const override { return vsync_; }
    void makeCanvas(engine::Size designSize) override {
        // Pictures take the window's own format, so drawing them swaps nothing.
        canvas_.reset();
        canvas_ = std::make_unique<engine::SdlCanvas>(renderer_.get(), designSize, drawingFormat(window_));
    }
    bool draw(const engine::DrawList& frame, const engine::ScreenFit& fit) override {
        // Drawn straight into the drawable at its own size, the design fitted into it: a
        // large window shows every picture at its own resolution, with no stretched copy.
        if (SDL_SetRenderTarget(renderer_.get(), nullptr) != 0) return reportFailure();
        canvas_->setFit(fit);
        frame.replay(*canvas_);
        return true;
    }
    void present() override { SDL_RenderPresent(renderer_.get()); }
    void freeGoneUploads() override {
        if (canvas_) canvas_->freeGoneUploads();
    }
    engine::RgbaPixels readPixels(const engine::DrawList&, const engine::ScreenFit& fit) override {
        const engine::Size drawable = fit.screen();
        engine::RgbaPixels out = engine::RgbaPixels::transparent(int(drawable.width), int(drawable.height));
        if (!out.bytes.empty() && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                                       out.bytes.data(), out.width * 4) != 0)
            out.bytes.clear();
        return out;
    }

private:
    bool reportFailure() {
        if (!reportedFailure_) std::fprintf(stderr, "riddle: cannot draw the frame: %s\n", SDL_GetError());
        reportedFailure_ = true;
        return false;
    }

    SDL_Window* window_;
    engine::RendererPtr renderer_;
    std::unique_ptr<engine::SdlCanvas> canvas_;
    bool vsync_;
    bool reportedFailure_ = false;
};

class SdlSurfaceFactory final : public WindowSurfaceFactory {
public:
    std::uint32_t prepareWindow() const override {
        // The software renderer presents through X's shared memory rather than through a
        // texture of some OpenGL renderer: when it is the fallback, OpenGL is the thing to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return 0;
    }
    std::unique_ptr<WindowSurface> make(SDL_Window* window, std::string& error) const override {
        // The software renderer is the fallback both when no accelerated one can be made and
        // when the one made cannot draw into a texture.
        constexpr Uint32 kTries[] = {
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE};
        // A driver named in SDL_RENDER_DRIVER is taken as it is.
        const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
        // With no render node an accelerated renderer could only be Mesa's software OpenGL,
        // which the check below refuses once it has been loaded: tens of milliseconds and
        // megabytes spent for nothing.
        const bool tryAccelerated = driverChosen || hasRenderNode();
        for (Uint32 flags : kTries) {
            if ((flags & SDL_RENDERER_ACCELERATED) && !tryAccelerated) continue;
            engine::RendererPtr renderer(SDL_CreateRenderer(window, -1, flags));
            SDL_RendererInfo info{};
            if (!renderer || SDL_GetRendererInfo(renderer.get(), &info) != 0) continue;
            const bool slowGl =
                !driverChosen && (flags & SDL_RENDERER_ACCELERATED) && drawsWithSoftwareGl(info);
            if (slowGl || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) continue;
            const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            return std::make_unique<SdlWindowSurface>(window, std::move(renderer), vsync);
        }
        error = std::string("cannot make a renderer that draws into a texture: ") + SDL_GetError();
        return nullptr;
    }
};

}  // namespace

const WindowSurfaceFactory& sdlRendererSurfaces() {
    static const SdlSurfaceFactory factory;
    return factory;
}

}  // namespace platform::desktop
