#pragma once

// Replaces the global allocation functions with ones that count every allocation, so a
// test or benchmark can show that a stretch of code allocates nothing. Include this header
// in exactly one source file of a program: it defines the replacements. Other files read
// the count through AllocationCount.h.

#include "tests/support/AllocationCount.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace testsupport {
namespace counting_new {
inline void* allocate(std::size_t n) {
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* allocateAligned(std::size_t n, std::align_val_t a) {
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = std::size_t(a) < sizeof(void*) ? sizeof(void*) : std::size_t(a);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t size = (n + align - 1) / align * align;
    return std::aligned_alloc(align, size ? size : align);
}
}  // namespace counting_new

}  // namespace testsupport

// The replacements pair operator new with malloc and operator delete with free by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (void* p = testsupport::counting_new::allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = testsupport::counting_new::allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::counting_new::allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return testsupport::counting_new::allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = testsupport::counting_new::allocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = testsupport::counting_new::allocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return testsupport::counting_new::allocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return testsupport::counting_new::allocateAligned(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#pragma GCC diagnostic pop
