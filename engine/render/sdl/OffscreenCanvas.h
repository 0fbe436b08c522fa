#pragma once

#include "engine/image/Image.h"
#include "engine/render/Canvas.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlCanvas;

// SDL's software renderer over an in-memory surface: drawing with no display, and the
// reference the GPU renderer is compared with. The surface is `pixelScale` times the design
// size, the design area stretched over it, or a screen of any size with a fit.
class OffscreenCanvas {
public:
    explicit OffscreenCanvas(Size designSize, int pixelScale = 1);
    // A surface of the fit's screen size, the design area where the fit puts it.
    explicit OffscreenCanvas(const ScreenFit& fit);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    Canvas& canvas();
    // What has been drawn, rows top to bottom; empty when the canvas could not be made.
    RgbaPixels readPixels() const;
    // Writes what has been drawn as a PNG file; false with a reason in `error` on failure.
    bool savePng(const std::filesystem::path& file, std::string* error) const;
    // The colour of one pixel (x right, y down from the top-left), for tests.
    Color3 pixel(int x, int y) const;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace engine
