/*
 * Draws in memory through SDL's software renderer and hands the result back as pixels or a PNG.
 * The canvas draws with the renderer and the renderer into the surface, so they are torn down in
 * that order. SDL may queue draw calls, so reads flush the renderer first.
 */
#include "engine/OffscreenCanvas.h"

#include "engine/PngFile.h"
#include "engine/SdlCanvas.h"
#include "engine/SdlHandles.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace engine {

OffscreenCanvas::OffscreenCanvas(Size designSize)
    : surface_(makeRgbaSurface(int(std::lround(designSize.width)), int(std::lround(designSize.height))).release()),
      renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr),
      canvas_(std::make_unique<SdlCanvas>(renderer_, designSize)) {
    // The renderer is also null when the surface could not be made, so one check covers both.
    if (!renderer_) std::cerr << "warning: cannot make an offscreen canvas: " << SDL_GetError() << '\n';
}

// The canvas's textures belong to the renderer, so they go first.
OffscreenCanvas::~OffscreenCanvas() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Canvas& OffscreenCanvas::canvas() { return *canvas_; }

RgbaPixels OffscreenCanvas::readPixels() const {
    if (!surface_) return {};
    if (renderer_) SDL_RenderFlush(renderer_);
    RgbaPixels out = RgbaPixels::transparent(surface_->w, surface_->h);
    if (out.bytes.empty()) return out;
    // Rows are copied singly because a surface's pitch may exceed its width times 4.
    const std::size_t rowBytes = std::size_t(surface_->w) * 4;
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.at(0, y), static_cast<const Uint8*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch,
                    rowBytes);
    return out;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file, std::string* error) const {
    return writePng(file, readPixels(), error);
}

Color3 OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0};
    if (renderer_) SDL_RenderFlush(renderer_);
    // With 4 bytes a pixel, (2, 1) starts at one pitch plus 8.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace engine
