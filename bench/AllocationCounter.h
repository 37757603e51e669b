#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can show that its
// measured loop allocates nothing. Include from exactly one file of a benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace maskfire::bench {

inline std::atomic<size_t> g_allocations{0};

inline size_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace maskfire::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    maskfire::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
