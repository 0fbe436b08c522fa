#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Memory for the pixels of pictures, given back to the system the moment it is freed. A picture
// is a block of a megabyte or more that lives as long as a screen; from the C library's heap such
// blocks would leave holes the process keeps resident after their screen is gone. Small blocks
// come from the heap. Blocks may be freed on any thread, whichever thread made them.
void* allocatePixelMemory(std::size_t bytes);
// Frees what allocatePixelMemory gave for the same `bytes`.
void freePixelMemory(void* block, std::size_t bytes) noexcept;

// While one lives, the pixel memory its thread frees is kept for that thread's next pictures
// instead of going back to the system, and all of it goes back when it ends. A thread that
// decodes many pictures in a row (the start check) then maps its memory about once rather than
// once a picture: mapping and unmapping while the window starts stalls the other threads' page
// faults, the window's among them. Only a few blocks are kept, and those smaller than a block
// it must map go first, so what it holds stays near what the largest single picture takes to
// decode.
class PixelMemoryReuse {
public:
    PixelMemoryReuse();
    ~PixelMemoryReuse();
    PixelMemoryReuse(const PixelMemoryReuse&) = delete;
    PixelMemoryReuse& operator=(const PixelMemoryReuse&) = delete;
    // How many blocks it keeps for reuse now.
    std::size_t keptCount() const { return kept_.size(); }

private:
    friend void* allocatePixelMemory(std::size_t bytes);
    friend void freePixelMemory(void* block, std::size_t bytes) noexcept;
    std::vector<void*> kept_;  // freed blocks, as allocatePixelMemory gave them
    PixelMemoryReuse* previous_;
};

// The same for a block whose size its owner does not keep (the picture decoder's own buffers).
void* allocateSizedPixelMemory(std::size_t bytes);
void freeSizedPixelMemory(void* block) noexcept;
void* reallocateSizedPixelMemory(void* block, std::size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocatePixelMemory(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freePixelMemory(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const PixelAllocator&, const PixelAllocator<U>&) noexcept {
        return true;
    }
};

using PixelBytes = std::vector<unsigned char, PixelAllocator<unsigned char>>;

}  // namespace engine
