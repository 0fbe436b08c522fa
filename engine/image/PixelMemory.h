#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Memory for the pixels of pictures, given back to the system the moment it is freed. A picture
// is a block of a megabyte or more that lives as long as a screen; from the C library's heap such
// blocks would leave holes the process keeps resident after their screen is gone (and, from the
// start check's threads, in arenas the game never uses again). Small blocks come from the heap.
void* allocatePixelMemory(std::size_t bytes);
// Frees what allocatePixelMemory gave for the same `bytes`.
void freePixelMemory(void* block, std::size_t bytes) noexcept;

// The same for a block whose size its owner does not keep (the picture decoder's own buffers):
// the size is stored in front of it.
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
