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

// While one lives, the pixel memory its thread allocates comes from the heap: a thread that
// decodes many pictures during the start (the start check) would otherwise map and unmap memory
// all the while, and each of those stalls the other threads' page faults, the window's start
// among them. returnFreeHeapToSystem() then gives what such threads freed back.
class PixelMemoryFromHeap {
public:
    PixelMemoryFromHeap();
    ~PixelMemoryFromHeap();
    PixelMemoryFromHeap(const PixelMemoryFromHeap&) = delete;
    PixelMemoryFromHeap& operator=(const PixelMemoryFromHeap&) = delete;

private:
    bool previous_;
};
// Hands the heap's free pages back to the system (the C library's trim), once, where it can.
void returnFreeHeapToSystem();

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
