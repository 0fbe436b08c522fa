#pragma once

#include <memory>

struct SDL_Surface;

namespace engine {

// A decoded picture in memory (RGBA), shared by every node that shows it.
class Image {
public:
    // Takes ownership of `surface`, which must be non-null; other formats become RGBA32.
    explicit Image(SDL_Surface* surface);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const;
    int height() const;
    // The pixels in SDL_PIXELFORMAT_RGBA32.
    SDL_Surface* surface() const { return surface_; }
    // True when every pixel is fully opaque, so drawing may copy instead of blending.
    bool isOpaque() const { return opaque_; }
    // Changes whenever the pixels are rebuilt, so drawing knows to upload again.
    unsigned version() const { return version_; }

private:
    SDL_Surface* surface_;
    unsigned version_;
    bool opaque_;
};

}  // namespace engine
