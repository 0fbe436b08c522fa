#include "engine/image/PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define RIDDLE_PIXELS_MAPPED 1
#endif

namespace engine {
namespace {

// Below this a block is not worth a mapping of its own: glyphs, small buttons, rows.
constexpr std::size_t kMappedFrom = 64u << 10;
// Room for the size in front of a sized block, keeping the block's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

void* allocatePixelMemory(std::size_t bytes) {
#ifdef RIDDLE_PIXELS_MAPPED
    if (bytes >= kMappedFrom) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return block;
    }
#endif
    return ::operator new(bytes);
}

void freePixelMemory(void* block, std::size_t bytes) noexcept {
    if (!block) return;
#ifdef RIDDLE_PIXELS_MAPPED
    if (bytes >= kMappedFrom) {
        ::munmap(block, bytes);
        return;
    }
#endif
    ::operator delete(block);
}

void* allocateSizedPixelMemory(std::size_t bytes) {
    if (bytes > std::size_t(-1) - kHeader) return nullptr;
    try {
        auto* block = static_cast<unsigned char*>(allocatePixelMemory(bytes + kHeader));
        std::memcpy(block, &bytes, sizeof bytes);
        return block + kHeader;
    } catch (const std::bad_alloc&) {
        return nullptr;  // the decoder's own callers take null as out of memory
    }
}

void freeSizedPixelMemory(void* block) noexcept {
    if (!block) return;
    unsigned char* start = static_cast<unsigned char*>(block) - kHeader;
    std::size_t bytes = 0;
    std::memcpy(&bytes, start, sizeof bytes);
    freePixelMemory(start, bytes + kHeader);
}

void* reallocateSizedPixelMemory(void* block, std::size_t bytes) {
    if (!block) return allocateSizedPixelMemory(bytes);
    std::size_t old = 0;
    std::memcpy(&old, static_cast<unsigned char*>(block) - kHeader, sizeof old);
    void* moved = allocateSizedPixelMemory(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(old, bytes));
    freeSizedPixelMemory(block);
    return moved;
}

}  // namespace engine
