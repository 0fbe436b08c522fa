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
// Room in front of every block for its size and whether it is mapped, keeping its alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
struct Header {
    std::size_t bytes;
    bool mapped;
};
static_assert(sizeof(Header) <= kHeader);

constexpr std::size_t kMostKept = 4;

thread_local PixelMemoryReuse* tReuse = nullptr;

Header headerOf(const void* block) {
    Header h;
    std::memcpy(&h, static_cast<const unsigned char*>(block) - kHeader, sizeof h);
    return h;
}

#ifdef RIDDLE_PIXELS_MAPPED
// A kept block serves a request of at least this share of its size, so a small picture does
// not take the block a large one will want next.
constexpr std::size_t kReuseFromShare = 2;

void unmapBlock(void* block) {
    ::munmap(static_cast<unsigned char*>(block) - kHeader, headerOf(block).bytes + kHeader);
}
#endif

}  // namespace

PixelMemoryReuse::PixelMemoryReuse() : previous_(tReuse) {
    kept_.reserve(kMostKept);
    tReuse = this;
}

PixelMemoryReuse::~PixelMemoryReuse() {
    tReuse = previous_;
#ifdef RIDDLE_PIXELS_MAPPED
    for (void* block : kept_) unmapBlock(block);
#endif
}

// A mapped block's header gives the size it was mapped with, which a reused block may exceed
// its request by; the block is unmapped with that size.
void* allocatePixelMemory(std::size_t bytes) {
    if (bytes > std::size_t(-1) - kHeader) throw std::bad_alloc();
    const Header h{bytes, bytes >= kMappedFrom};
    unsigned char* start = nullptr;
#ifdef RIDDLE_PIXELS_MAPPED
    if (h.mapped && tReuse) {
        std::vector<void*>& kept = tReuse->kept_;
        auto best = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const std::size_t size = headerOf(*it).bytes;
            if (size >= bytes && size / kReuseFromShare <= bytes &&
                (best == kept.end() || size < headerOf(*best).bytes))
                best = it;
        }
        if (best != kept.end()) {
            void* block = *best;
            kept.erase(best);
            return block;
        }
        // A block too small for this picture goes before this one is mapped: kept, it would
        // stay resident beside the largest decoding of all, the moment the check's memory peaks.
        std::erase_if(kept, [&](void* block) {
            if (headerOf(block).bytes >= bytes) return false;
            unmapBlock(block);
            return true;
        });
    }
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
#ifdef RIDDLE_PIXELS_MAPPED
    if (const Header h = headerOf(block); h.mapped) {
        if (tReuse) {
            // Full, it lets its smallest block go for this one when that is smaller.
            std::vector<void*>& kept = tReuse->kept_;
            if (kept.size() == kMostKept) {
                const auto smallest = std::min_element(kept.begin(), kept.end(), [](void* a, void* b) {
                    return headerOf(a).bytes < headerOf(b).bytes;
                });
                if (headerOf(*smallest).bytes >= h.bytes) {
                    unmapBlock(block);
                    return;
                }
                unmapBlock(*smallest);
                kept.erase(smallest);
            }
            kept.push_back(block);  // within the reserve: no allocation, cannot throw
            return;
        }
        unmapBlock(block);
        return;
    }
#endif
    ::operator delete(static_cast<unsigned char*>(block) - kHeader);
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
