/*
 * Preparation and drawing are split so that the costly work falls outside the timed part. A
 * replayed frame calls drawImage, which bakes, scales and converts a picture into a texture and
 * appends it to quads_, while the clear colour and fade are merely stored. draw then paints the
 * list in that same order, so later quads cover earlier ones, and firstPixel forces the queued
 * work out. Nothing empties quads_, so a second replay into the same object would add to the
 * first.
 */
#include "bench/BestSdlQuads.h"

#include "engine/image/Image.h"

#include <cmath>

namespace bench {
namespace {

constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_XRGB8888;

// The picture with tint and opacity multiplied in, as an RGBA32 surface; whether every
// pixel ends up opaque.
SDL_Surface* bakedSurface(const engine::Image& image, engine::Color3 tint, float opacity, bool& opaque) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32);
    auto* out = static_cast<Uint8*>(s->pixels);
    const auto in = image.bytes();
    const int alpha = int(std::lround(opacity * 255));
    const int factor[3] = {tint.r, tint.g, tint.b};
    opaque = true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t from = (std::size_t(y) * image.width() + x) * 4;
            Uint8* to = out + std::ptrdiff_t(y) * s->pitch + x * 4;
            // Integer division rounds down: a channel of 200 under a tint of 128 gives 25600 / 255
            // = 100, and a factor of 255 changes nothing.
            for (int c = 0; c < 3; ++c) to[c] = Uint8(in[from + c] * factor[c] / 255);
            to[3] = Uint8(in[from + 3] * alpha / 255);
            opaque = opaque && to[3] == 255;
        }
    }
    return s;
}

}  // namespace

BestSdlQuads::BestSdlQuads(engine::Size designSize)
    : designSize_(designSize),
      target_(SDL_CreateRGBSurfaceWithFormat(0, int(designSize.width), int(designSize.height), 32,
                                             kTargetFormat)),
      renderer_(SDL_CreateSoftwareRenderer(target_)) {}

BestSdlQuads::~BestSdlQuads() {
    // Textures go before the renderer that made them, and the target surface last because the
    // renderer draws into it.
    for (const Quad& q : quads_) SDL_DestroyTexture(q.texture);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
}

void BestSdlQuads::drawImage(const std::shared_ptr<const engine::Image>& image,
                             const engine::Transform& world, engine::Size box, engine::Color3 tint,
                             float opacity) {
    // Upright quads only, as the game's screens draw; the corners as the game's renderer puts them.
    const engine::Vec2 topLeft = world.apply({0, box.height});
    const engine::Vec2 bottomRight = world.apply({box.width, 0});
    // World y grows upwards and SDL's downwards: on a 480-high design, a 100 x 50 box with its
    // lower left corner at (10, 20) has its top at 70 and lands at {10, 410, 100, 50}.
    const SDL_Rect onScreen{int(topLeft.x), int(designSize_.height - topLeft.y),
                            int(bottomRight.x - topLeft.x), int(topLeft.y - bottomRight.y)};
    // A quad under one pixel wide or high truncates to 0 and is left out of quadCount() too.
    if (onScreen.w <= 0 || onScreen.h <= 0) return;
    bool opaque = false;
    SDL_Surface* baked = bakedSurface(*image, tint, opacity, opaque);
    SDL_Surface* sized = baked;
    if (onScreen.w != baked->w || onScreen.h != baked->h) {
        sized = SDL_CreateRGBSurfaceWithFormat(0, onScreen.w, onScreen.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SoftStretchLinear(baked, nullptr, sized, nullptr);
    }
    const Uint32 format = opaque ? kTargetFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(sized, format, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    quads_.push_back({texture, onScreen, opaque});
    SDL_FreeSurface(converted);
    // Without scaling, sized is the same surface as baked and must be freed once.
    if (sized != baked) SDL_FreeSurface(sized);
    SDL_FreeSurface(baked);
}

void BestSdlQuads::draw() {
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
    for (const Quad& q : quads_) SDL_RenderCopy(renderer_, q.texture, nullptr, &q.onScreen);
    if (fadeAlpha_ == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, fadeAlpha_);
    SDL_RenderFillRect(renderer_, nullptr);
}

Uint32 BestSdlQuads::firstPixel() {
    // SDL may still hold the drawing commands in a queue, so reading the surface without a flush
    // could return old pixels.
    SDL_RenderFlush(renderer_);
    return *static_cast<const Uint32*>(target_->pixels);
}

}  // namespace bench
