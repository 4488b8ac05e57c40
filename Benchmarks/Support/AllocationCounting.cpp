/*
 * Replaces global operator new and the plain and sized operator delete, so every allocation bumps
 * a shared counter that benchmarks compare before and after their loop, and the live byte total
 * rises and falls together.
 */
#include "AllocationCounting.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace glimmets::benchmarks {

std::atomic<std::size_t> allocationCount{0};
std::atomic<std::int64_t> liveBytes{0};

}  // namespace glimmets::benchmarks

namespace {

void release(void* memory) noexcept {
    if (!memory) return;
    // Usable size, not the requested size, so this subtracts exactly what operator new added.
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still gets one byte, so the call returns a real block.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
