#pragma once

#include "engine/Geometry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Image;

// Draws into an SDL renderer in design pixels (origin bottom-left, y up) over a target of
// the design size. Pictures are uploaded once per renderer and kept while they live.
class Canvas {
public:
    // Draws with `renderer` (not owned) into a target `designSize` big.
    Canvas(SDL_Renderer* renderer, Size designSize);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void clear(Color3 color);
    // Draws `image` over the box (0, 0)-(w, h) mapped by `world`, tinted and faded.
    void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                   Color3 tint, float opacity);
    // Covers the whole target with black of opacity `alpha` (0 to 1).
    void fadeToBlack(float alpha);

    SDL_Renderer* renderer() const { return renderer_; }
    Size designSize() const { return designSize_; }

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
    std::unordered_map<const Image*, Uploaded> textures_;
    bool reportedFailure_ = false;
};

// A software renderer over an in-memory surface of the design size: drawing with no display.
class OffscreenCanvas {
public:
    explicit OffscreenCanvas(Size designSize);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    Canvas& canvas() { return *canvas_; }
    // Writes what has been drawn as a PNG file; false with a reason in `error` on failure.
    bool savePng(const std::filesystem::path& file, std::string* error) const;
    // The colour of one pixel (x right, y down from the top-left), for tests.
    Color3 pixel(int x, int y) const;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace engine
