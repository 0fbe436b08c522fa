#include "platform/desktop/SdlMemory.h"

#include "engine/image/PixelMemory.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace platform::desktop {
namespace {

void* SDLCALL sdlMalloc(std::size_t bytes) { return engine::allocateSizedPixelMemory(bytes); }

void* SDLCALL sdlCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    void* block = engine::allocateSizedPixelMemory(count * size);
    if (block) std::memset(block, 0, count * size);
    return block;
}

void* SDLCALL sdlRealloc(void* block, std::size_t bytes) {
    return engine::reallocateSizedPixelMemory(block, bytes);
}

void SDLCALL sdlFree(void* block) { engine::freeSizedPixelMemory(block); }

}  // namespace

void routeSdlMemoryToPixelMemory() {
    // Blocks SDL made before would be freed here with the wrong functions: none is made before
    // the first SDL call, and this comes first.
    if (SDL_GetNumAllocations() == 0) SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
}

}  // namespace platform::desktop
