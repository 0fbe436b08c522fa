#include "engine/image/PixelMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define RIDDLE_PIXELS_MAPPED 1
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// Below this a block is not worth a mapping of its own: glyphs, small buttons, rows.
constexpr std::size_t kMappedFrom = 64u << 10;
// Room in front of every block for its size and whether it is mapped, keeping its alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
struct Header {
    std::size_t bytes;
    bool mapped;
};
static_assert(sizeof(Header) <= kHeader);

thread_local bool tFromHeap = false;

Header headerOf(const void* block) {
    Header h;
    std::memcpy(&h, static_cast<const unsigned char*>(block) - kHeader, sizeof h);
    return h;
}

}  // namespace

PixelMemoryFromHeap::PixelMemoryFromHeap() : previous_(tFromHeap) { tFromHeap = true; }

PixelMemoryFromHeap::~PixelMemoryFromHeap() { tFromHeap = previous_; }

void returnFreeHeapToSystem() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void* allocatePixelMemory(std::size_t bytes) {
    if (bytes > std::size_t(-1) - kHeader) throw std::bad_alloc();
    const Header h{bytes, !tFromHeap && bytes >= kMappedFrom};
    unsigned char* start = nullptr;
#ifdef RIDDLE_PIXELS_MAPPED
    if (h.mapped) {
        void* mapped =
            ::mmap(nullptr, bytes + kHeader, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        start = static_cast<unsigned char*>(mapped);
    }
#endif
    if (!start) start = static_cast<unsigned char*>(::operator new(bytes + kHeader));
    std::memcpy(start, &h, sizeof h);
    return start + kHeader;
}

void freePixelMemory(void* block, std::size_t) noexcept {
    if (!block) return;
    unsigned char* start = static_cast<unsigned char*>(block) - kHeader;
#ifdef RIDDLE_PIXELS_MAPPED
    if (const Header h = headerOf(block); h.mapped) {
        ::munmap(start, h.bytes + kHeader);
        return;
    }
#endif
    ::operator delete(start);
}

void* allocateSizedPixelMemory(std::size_t bytes) {
    try {
        return allocatePixelMemory(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the decoder takes null as out of memory
    }
}

void freeSizedPixelMemory(void* block) noexcept { freePixelMemory(block, 0); }

void* reallocateSizedPixelMemory(void* block, std::size_t bytes) {
    if (!block) return allocateSizedPixelMemory(bytes);
    const std::size_t old = headerOf(block).bytes;
    void* moved = allocateSizedPixelMemory(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(old, bytes));
    freeSizedPixelMemory(block);
    return moved;
}

}  // namespace engine
