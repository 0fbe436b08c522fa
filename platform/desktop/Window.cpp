#include "platform/desktop/Window.h"

#include "platform/desktop/RenderNode.h"

#include "engine/image/ImageDecoder.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/storage/FileBytes.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace platform::desktop {
namespace {

void setContextAttributes(const engine::GLContextAttrs& a) {
    // Zero leaves SDL's default; the attributes only matter to the OpenGL renderers.
    const std::pair<SDL_GLattr, int> wanted[] = {
        {SDL_GL_RED_SIZE, a.redBits},     {SDL_GL_GREEN_SIZE, a.greenBits},
        {SDL_GL_BLUE_SIZE, a.blueBits},   {SDL_GL_ALPHA_SIZE, a.alphaBits},
        {SDL_GL_DEPTH_SIZE, a.depthBits}, {SDL_GL_STENCIL_SIZE, a.stencilBits}};
    for (const auto& [attr, bits] : wanted)
        if (bits > 0) SDL_GL_SetAttribute(attr, bits);
}

void setIcon(SDL_Window* window, const std::filesystem::path& icon) {
    std::error_code ec;
    if (icon.empty() || !std::filesystem::is_regular_file(icon, ec)) return;
    constexpr std::size_t kMaxIconBytes = 8u << 20;
    std::string why;
    std::optional<engine::RgbaPixels> pixels;
    if (auto bytes = engine::readFileBytes(icon, kMaxIconBytes, &why))
        pixels = engine::decodeImage(*bytes, &why);
    if (!pixels) {
        std::fprintf(stderr, "riddle: cannot read the window icon %s: %s\n", icon.c_str(), why.c_str());
        return;
    }
    const engine::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels->bytes.data(), pixels->width, pixels->height, 32, pixels->width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!picture) return;
    SDL_SetWindowIcon(window, picture.get());
}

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

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    setContextAttributes(settings.contextAttrs);
    if (settings.gles2) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Through EGL, the same path the renderer's GLES2 library takes everywhere else; on X11
        // the video subsystem was opened for EGL contexts (a GLX context that fails, as with a
        // broken GL driver, is an X error that ends the program inside Xlib).
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    }
    // The software renderer presents through X's shared memory rather than through a texture
    // of some OpenGL renderer: when it is the fallback, OpenGL is the thing to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<Window> w(new Window());
    const Uint32 glFlag = settings.gles2 ? SDL_WINDOW_OPENGL : 0;
    w->window_.reset(SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | glFlag));
    if (!w->window_) {
        error = settings.gles2 ? std::string("the gles2 renderer cannot start: ") + SDL_GetError() +
                                     "; the default renderer (--renderer sdl) needs no OpenGL driver"
                               : std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    setIcon(w->window_.get(), settings.icon);
    // Shown only once the renderer is made: making one may make the window anew, and a shown
    // window would flash off and on, which reads as a trip to the background.
    const bool made = settings.gles2 ? w->makeGlContext(settings.designSize, error)
                                     : w->makeRenderer(settings.designSize, error);
    if (!made) return nullptr;
    SDL_SetWindowMinimumSize(w->window_.get(), int(kMinimumWindowSize.width), int(kMinimumWindowSize.height));
    SDL_ShowWindow(w->window_.get());
    return w;
}

Window::~Window() = default;

bool Window::makeRenderer(engine::Size designSize, std::string& error) {
    // The software renderer is the fallback both when no accelerated one can be made and when
    // the one made cannot draw into a texture.
    constexpr Uint32 kTries[] = {
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
        SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE};
    // A driver named in SDL_RENDER_DRIVER is taken as it is.
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // With no render node an accelerated renderer could only be Mesa's software OpenGL, which
    // the check below refuses once it has been loaded: tens of milliseconds and megabytes spent
    // for nothing.
    const bool tryAccelerated = driverChosen || hasRenderNode();
    for (Uint32 flags : kTries) {
        if ((flags & SDL_RENDERER_ACCELERATED) && !tryAccelerated) continue;
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) continue;
        const bool slowGl = !driverChosen && (flags & SDL_RENDERER_ACCELERATED) && drawsWithSoftwareGl(info);
        if (slowGl || !(info.flags & SDL_RENDERER_TARGETTEXTURE) || !makeTarget(designSize)) {
            canvas_.reset();
            renderer_.reset();
            continue;
        }
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        return true;
    }
    error = std::string("cannot make a renderer that draws into a texture: ") + SDL_GetError();
    return false;
}

bool Window::makeGlContext(engine::Size designSize, std::string& error) {
    glContext_.reset(SDL_GL_CreateContext(window_.get()));
    if (!glContext_ || SDL_GL_MakeCurrent(window_.get(), glContext_.get()) != 0) {
        error = std::string("the gles2 renderer cannot start: cannot make an OpenGL ES 2 context: ") +
                SDL_GetError() + "; the default renderer (--renderer sdl) needs no OpenGL driver";
        return false;
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return makeTarget(designSize);
}

bool Window::makeTarget(engine::Size designSize) {
    if (glContext_) {
        glCanvas_ = std::make_unique<engine::gles2::Gles2Canvas>(designSize);
        designSize_ = designSize;
        frame_ = engine::DrawList(designSize);
        presented_ = engine::DrawList(designSize);
        stale_ = true;
        return true;
    }
    // Pictures take the window's own format, so drawing them swaps nothing.
    canvas_ = std::make_unique<engine::SdlCanvas>(renderer_.get(), designSize, drawingFormat(window_.get()));
    designSize_ = designSize;
    frame_ = engine::DrawList(designSize);
    presented_ = engine::DrawList(designSize);
    stale_ = true;
    return true;
}

bool Window::setDesignSize(engine::Size designSize, std::string& error) {
    if (designSize.width == designSize_.width && designSize.height == designSize_.height) return true;
    if (makeTarget(designSize)) return true;
    error = std::string("cannot make the drawing target: ") + SDL_GetError();
    return false;
}

bool Window::rebuildDrawing(std::string& error) {
    if (makeTarget(designSize_)) return true;
    error = std::string("cannot make the drawing target: ") + SDL_GetError();
    return false;
}

engine::Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {float(w), float(h)};
}

void Window::toggleFullscreen() {
    if (windowed_) restoreWindowed();
    else coverDisplay();
    stale_ = true;
}

// Not SDL's desktop full screen: under a bare X server it resizes only SDL's idea of the
// window, which then draws a display-sized frame into the old window and shows its top left.
void Window::coverDisplay() {
    SDL_Window* w = window_.get();
    const int display = SDL_GetWindowDisplayIndex(w);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        std::fprintf(stderr, "riddle: cannot switch full screen: %s\n", SDL_GetError());
        return;
    }
    SDL_Rect place{};
    SDL_GetWindowPosition(w, &place.x, &place.y);
    SDL_GetWindowSize(w, &place.w, &place.h);
    windowed_ = place;
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, bounds.x, bounds.y);
    SDL_SetWindowSize(w, bounds.w, bounds.h);
    SDL_RaiseWindow(w);
}

void Window::restoreWindowed() {
    SDL_Window* w = window_.get();
    const SDL_Rect place = *windowed_;
    windowed_.reset();
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, place.w, place.h);
    SDL_SetWindowPosition(w, place.x, place.y);
}

void Window::setSize(engine::Size size) {
    SDL_SetWindowSize(window_.get(), int(std::lround(size.width)), int(std::lround(size.height)));
}

void Window::keepMinimumSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const int minW = int(kMinimumWindowSize.width), minH = int(kMinimumWindowSize.height);
    if (w >= minW && h >= minH) return;
    // The size SDL then reports is the one asked for, so the resize it causes asks for nothing.
    SDL_SetWindowSize(window_.get(), std::max(w, minW), std::max(h, minH));
}

engine::RgbaPixels Window::readPixels() {
    const engine::Size drawable = drawableSize();
    if (glContext_) {
        // After a swap the back buffer is undefined: the presented frame is drawn there again.
        drawWithGl(presented_, drawable);
        std::vector<std::uint8_t> bottomUp(std::size_t(drawable.width) * std::size_t(drawable.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, int(drawable.width), int(drawable.height), GL_RGBA, GL_UNSIGNED_BYTE,
                     bottomUp.data());
        engine::RgbaPixels out = engine::RgbaPixels::transparent(int(drawable.width), int(drawable.height));
        const std::size_t row = std::size_t(out.width) * 4;
        for (int y = 0; y < out.height && !out.bytes.empty(); ++y)
            std::memcpy(out.at(0, y), bottomUp.data() + std::size_t(out.height - 1 - y) * row, row);
        return out;
    }
    engine::RgbaPixels out = engine::RgbaPixels::transparent(int(drawable.width), int(drawable.height));
    if (!out.bytes.empty() && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   out.bytes.data(), out.width * 4) != 0)
        out.bytes.clear();
    return out;
}

engine::Size Window::drawableSize() const {
    int w = 0, h = 0;
    if (glContext_) SDL_GL_GetDrawableSize(window_.get(), &w, &h);
    else SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {float(w), float(h)};
}

engine::Size Window::drawingSize() const {
    const engine::Size drawable = drawableSize();
    const engine::Size window = size();
    if (window.width <= 0 || window.height <= 0) return drawable;
    // Drawable pixels per window unit, as on a display that scales windows up.
    const float scale = drawable.width / window.width;
    return {std::max(drawable.width, kMinimumWindowSize.width * scale),
            std::max(drawable.height, kMinimumWindowSize.height * scale)};
}

engine::Canvas& Window::beginFrame() {
    frame_.beginFrame();
    return frame_;
}

bool Window::presentFrame() {
    const engine::Size drawable = drawingSize();
    if (!stale_ && drawable == presentedDrawable_ && frame_ == presented_) return false;
    if (!draw(frame_, drawable)) return false;
    if (glContext_) SDL_GL_SwapWindow(window_.get());
    else SDL_RenderPresent(renderer_.get());
    std::swap(frame_, presented_);
    presentedDrawable_ = drawable;
    stale_ = false;
    return true;
}

bool Window::drawWithGl(const engine::DrawList& frame, engine::Size drawable) {
    if (SDL_GL_MakeCurrent(window_.get(), glContext_.get()) != 0) return reportDrawFailure();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glCanvas_->setViewport(int(drawable.width), int(drawable.height));
    frame.replay(*glCanvas_);
    return true;
}

bool Window::draw(const engine::DrawList& frame, engine::Size drawable) {
    if (glContext_) return drawWithGl(frame, drawable);
    // Drawn straight into the drawable at its own size, the design stretched over it: a large
    // window shows every picture at its own resolution, with no stretched copy in between.
    if (SDL_SetRenderTarget(renderer_.get(), nullptr) != 0) return reportDrawFailure();
    canvas_->setTargetSize(drawable);
    frame.replay(*canvas_);
    return true;
}

bool Window::reportDrawFailure() {
    if (!reportedDrawFailure_) std::fprintf(stderr, "riddle: cannot draw the frame: %s\n", SDL_GetError());
    reportedDrawFailure_ = true;
    return false;
}

}  // namespace platform::desktop
