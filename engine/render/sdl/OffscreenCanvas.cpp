/*
 * Draws through SDL's software renderer into memory and reads the result back. The constructor
 * makes surface, renderer and canvas in that order, each built on the one before, and the
 * destructor takes them down in reverse. Reading flushes the renderer first, because SDL may still
 * have draw commands queued, then goes to the surface directly. Copies the canvas holds back
 * within a frame may show up only after its endFrame.
 */
#include "engine/render/sdl/OffscreenCanvas.h"

#include "engine/host/HostLog.h"
#include "engine/image/PngFile.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/render/sdl/SdlHandles.h"

#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

// The format of a window on a usual 24-bit display, so the headless drawing takes the same
// paths through SDL as a window does, its fast blits and fills among them.
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_XRGB8888;

}  // namespace

OffscreenCanvas::OffscreenCanvas(Size designSize, int pixelScale)
    : OffscreenCanvas(ScreenFit({std::round(designSize.width * float(pixelScale)),
                                 std::round(designSize.height * float(pixelScale))},
                                designSize, FitMode::Stretch)) {}

OffscreenCanvas::OffscreenCanvas(const ScreenFit& fit)
    : surface_(makeSurface(int(std::lround(fit.screen().width)), int(std::lround(fit.screen().height)),
                           kTargetFormat)
                   .release()),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
      canvas_(std::make_unique<SdlCanvas>(renderer_, fit.design(), kTargetFormat)) {
    // The canvas exists even without a renderer, so canvas() has something to refer to; its
    // drawing calls then do nothing.
    if (!renderer_)
        libraryLog(LogPriority::Warn, std::string("cannot make an offscreen canvas: ") + SDL_GetError());
    if (surface_) canvas_->setFit(fit);
}

// The canvas's textures belong to the renderer, so they go first.
OffscreenCanvas::~OffscreenCanvas() {
    canvas_.reset();
    // The renderer draws into the surface's memory, so the surface is freed last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Canvas& OffscreenCanvas::canvas() { return *canvas_; }

RgbaPixels OffscreenCanvas::readPixels() const {
    if (!surface_) return {};
    if (renderer_) SDL_RenderFlush(renderer_);
    RgbaPixels out = RgbaPixels::transparent(surface_->w, surface_->h);
    if (out.bytes.empty()) return out;
    // The target format carries no alpha, so every pixel comes out with alpha 255. A failed
    // conversion leaves the bytes empty.
    if (SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                          surface_->pitch, SDL_PIXELFORMAT_RGBA32, out.bytes.data(), out.width * 4) != 0)
        out.bytes.clear();
    return out;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string* error) const {
    return writePng(file, readPixels(), error);
}

Color3 OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0};
    if (renderer_) SDL_RenderFlush(renderer_);
    Uint32 value = 0;
    // With a pitch of 2560, pixel (3, 2) starts at byte 2 * 2560 + 3 * 4 = 5132.
    std::memcpy(&value,
                static_cast<const Uint8*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch + x * 4, 4);
    Color3 c;
    SDL_GetRGB(value, surface_->format, &c.r, &c.g, &c.b);
    return c;
}

}  // namespace engine
