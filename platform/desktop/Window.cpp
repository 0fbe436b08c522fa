#include "platform/desktop/Window.h"

#include "engine/image/ImageDecoder.h"
#include "engine/storage/FileBytes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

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

}  // namespace

void Window::setIcon(const std::filesystem::path& icon) {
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
    SDL_SetWindowIcon(window_.get(), picture.get());
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings, const WindowSurfaceFactory& surfaces,
                                     std::string& error) {
    setContextAttributes(settings.contextAttrs);
    const Uint32 surfaceFlags = surfaces.prepareWindow();
    std::unique_ptr<Window> w(new Window());
    w->window_.reset(SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | surfaceFlags));
    if (!w->window_) {
        error = surfaces.openFailure(SDL_GetError());
        return nullptr;
    }
    w->fitMode_ = settings.fit;
    // Shown only once the surface is made: making a renderer may make the window anew, and a
    // shown window would flash off and on, which reads as a trip to the background.
    w->surface_ = surfaces.make(w->window_.get(), error);
    if (!w->surface_) return nullptr;
    w->designSize_ = settings.designSize;
    w->rebuildDrawing();
    SDL_SetWindowMinimumSize(w->window_.get(), int(kMinimumWindowSize.width), int(kMinimumWindowSize.height));
    SDL_ShowWindow(w->window_.get());
    return w;
}

Window::~Window() = default;

void Window::setDesignSize(engine::Size designSize) {
    if (designSize.width == designSize_.width && designSize.height == designSize_.height) return;
    designSize_ = designSize;
    rebuildDrawing();
}

void Window::rebuildDrawing() {
    surface_->makeCanvas(designSize_);
    frame_ = engine::DrawList(designSize_);
    presented_ = engine::DrawList(designSize_);
    stale_ = true;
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

void Window::keepMinimumSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const int minW = int(kMinimumWindowSize.width), minH = int(kMinimumWindowSize.height);
    if (w >= minW && h >= minH) return;
    // The size SDL then reports is the one asked for, so the resize it causes asks for nothing.
    SDL_SetWindowSize(window_.get(), std::max(w, minW), std::max(h, minH));
}

engine::RgbaPixels Window::readPixels() { return surface_->readPixels(presented_, fitOn(drawableSize())); }

engine::Size Window::drawableSize() const { return surface_->drawableSize(); }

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
    // Compared by identity alone from now on: kept, the last frame's pictures would outlive a
    // screen that let them go, their uploads beside the next frame's.
    presented_.forgetPictures();
    frame_.beginFrame();
    frame_.setFit(fitOn(drawingSize()));
    return frame_;
}

bool Window::presentFrame() {
    const engine::Size drawable = drawingSize();
    if (!stale_ && drawable == presentedDrawable_ && frame_ == presented_) {
        std::swap(frame_, presented_);  // the same frame, with its pictures for readPixels()
        return false;
    }
    if (!surface_->draw(frame_, fitOn(drawable))) return false;
    surface_->present();
    std::swap(frame_, presented_);
    presentedDrawable_ = drawable;
    stale_ = false;
    return true;
}

}  // namespace platform::desktop
