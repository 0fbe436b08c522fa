#pragma once

#include "engine/render/Canvas.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace bench {

// The floor of SDL's software renderer for one frame: a canvas that takes a frame's quads
// (replayed from a recording) and prepares each the best way SDL allows before any timing:
// pixels in the target's channel order, tint and opacity baked in, scaled once to the size
// on screen, opaque ones copied. draw() then only copies and blends.
class BestSdlQuads final : public engine::Canvas {
public:
    explicit BestSdlQuads(engine::Size designSize);
    ~BestSdlQuads() override;
    BestSdlQuads(const BestSdlQuads&) = delete;
    BestSdlQuads& operator=(const BestSdlQuads&) = delete;

    void clear(engine::Color3 color) override { clear_ = color; }
    void drawImage(const std::shared_ptr<const engine::Image>& image, const engine::Transform& world,
                   engine::Size box, engine::Color3 tint, float opacity) override;
    void fadeToBlack(float alpha) override { fadeAlpha_ = Uint8(alpha * 255 + 0.5f); }
    engine::Size designSize() const override { return designSize_; }

    // Draws the prepared frame onto the target.
    void draw();
    // Makes the renderer finish; a pixel of the target.
    Uint32 firstPixel();
    std::size_t quadCount() const { return quads_.size(); }

private:
    struct Quad {
        SDL_Texture* texture;
        SDL_Rect onScreen;
        bool opaque;
    };
    engine::Size designSize_;
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    std::vector<Quad> quads_;
    engine::Color3 clear_{0, 0, 0};
    Uint8 fadeAlpha_ = 0;
};

}  // namespace bench
