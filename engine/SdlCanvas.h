#pragma once

#include "engine/Canvas.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws through an SDL renderer: the window's default and, over a software renderer, the
// reference for headless screenshots.
class SdlCanvas final : public Canvas {
public:
    // Draws with `renderer` (not owned, outlives the canvas) into a target `designSize` big
    // whose pixels are in `targetFormat` (an SDL_PixelFormatEnum). Pictures are uploaded in
    // the target's channel order, opaque ones without alpha, so drawing needs no channel swap.
    SdlCanvas(SDL_Renderer* renderer, Size designSize, std::uint32_t targetFormat);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void clear(Color3 color) override;
    void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box, Color3 tint,
                   float opacity) override;
    void fadeToBlack(float alpha) override;
    Size designSize() const override { return designSize_; }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Texture* textureFor(const std::shared_ptr<const Image>& image);
    // Frees the textures of pictures nobody holds any more.
    void pruneExpired();
    // Writes SDL's reason for a failed upload or draw, once per canvas.
    void reportFailure(const char* what);

    struct Uploaded {
        std::weak_ptr<const Image> image;
        unsigned version;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    Size designSize_;
    std::uint32_t opaqueFormat_;
    std::uint32_t alphaFormat_;
    std::unordered_map<const Image*, Uploaded> textures_;
    bool reportedFailure_ = false;
};

}  // namespace engine
