/*
 * Replaces the global allocation operators with malloc-based ones that add to one shared counter,
 * which callers read before and after a stretch of code. Frees never lower it, so the difference
 * is the number of requests, not of live blocks. Plain and aligned blocks are laid out
 * differently, and each must return through its own kind of delete.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocationCount{0};

void* Allocate(std::size_t size) {
    // Counted before malloc, so a failed request counts too.
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here; one byte avoids that.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    // Over-allocate and keep the malloc'ed pointer just below the aligned
    // block, so one free path serves every target (no aligned_alloc on all).
    void* raw = std::malloc(size + align + sizeof(void*));
    if (!raw) throw std::bad_alloc();
    // With 8-byte pointers, raw 0x1008 and alignment 32, base is 0x1010 and the block starts at
    // 0x1020, with raw stored at 0x1018. The mask relies on the alignment being a power of two.
    const std::size_t base = reinterpret_cast<std::size_t>(raw) + sizeof(void*);
    void* aligned = reinterpret_cast<void*>((base + align - 1) & ~(align - 1));
    static_cast<void**>(aligned)[-1] = raw;
    return aligned;
}

void FreeAligned(void* p) noexcept {
    // Null has no stored pointer in front of it, so it must be skipped before the read.
    if (p) std::free(static_cast<void**>(p)[-1]);
}

} // namespace

namespace stvor::test {
std::size_t AllocationCount() noexcept {
    return allocationCount.load(std::memory_order_relaxed);
}
} // namespace stvor::test

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// This pointer is usually not the one malloc returned, so free cannot take it directly.
void operator delete(void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    FreeAligned(p);
}
