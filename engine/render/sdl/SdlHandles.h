#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Frees whichever SDL object it is given, so a handle cannot outlive its scope by mistake.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

// SDL's OpenGL context, a pointer to a type SDL does not name.
struct SdlGlContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
using GlContextPtr = std::unique_ptr<void, SdlGlContextDeleter>;

// A surface of `width` x `height` in `format`, all zero; null (and SDL's error set) on failure.
inline SurfacePtr makeSurface(int width, int height, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

}  // namespace engine
