#include "engine/Image.h"

#include "engine/SdlHandles.h"

#include <atomic>
#include <iostream>

namespace engine {
namespace {

// Process-wide, so that an Image allocated where a freed one lived still gets a new number.
std::atomic<unsigned> nextVersion{1};

// Every reader of the pixels assumes RGBA32 byte order; anything else is converted here once.
SDL_Surface* toRgba32(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        std::cerr << "warning: cannot convert a picture to RGBA: " << SDL_GetError() << '\n';
        return surface;
    }
    SDL_FreeSurface(surface);
    return converted;
}

bool everyPixelOpaque(const SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const auto* row = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y, row += surface->pitch)
        for (int x = 0; x < surface->w; ++x)
            if (row[4 * x + 3] != 255) return false;
    return true;
}

}  // namespace

Image::Image(SDL_Surface* surface)
    : surface_(toRgba32(surface)), version_(nextVersion++), opaque_(everyPixelOpaque(surface_)) {}

Image::~Image() { SDL_FreeSurface(surface_); }

int Image::width() const { return surface_ ? surface_->w : 0; }

int Image::height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine
