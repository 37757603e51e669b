#pragma once

// Counts every heap block the benchmark program asks for, so a benchmark can show that its
// measured loop allocates nothing. The C allocator itself is interposed (malloc, calloc,
// realloc, the aligned forms), so blocks taken by C code, by the libraries underneath and by
// operator new (which calls malloc) all count, on every thread. Include from exactly one file
// of a benchmark program.
//
// To find where blocks are taken, a benchmark can record the call stacks of the next few
// allocations (TraceAllocations) and print them (PrintAllocationTraces); addresses inside the
// program resolve with addr2line.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#error "allocation counting replaces malloc, which the address sanitizer owns; benchmarks build without it"
#endif

namespace maskfire::bench {

inline std::atomic<size_t> g_allocations{0};

inline size_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline constexpr int TRACE_DEPTH = 24;
inline constexpr int TRACE_CAPACITY = 64;

struct AllocationTraces {
    void* Frames[TRACE_CAPACITY][TRACE_DEPTH] = {};
    int Depths[TRACE_CAPACITY] = {};
    std::atomic<int> Count{0};
    std::atomic<int> Wanted{0};
    std::atomic<bool> Busy{false};
};
inline AllocationTraces g_traces;

// Records the stacks of the next `count` allocations (at most TRACE_CAPACITY).
inline void TraceAllocations(int count) {
    void* warm[2];
    backtrace(warm, 2); // the unwinder loads (and allocates) on its first use, not while tracing
    g_traces.Count = 0;
    g_traces.Wanted = count < TRACE_CAPACITY ? count : TRACE_CAPACITY;
}

inline void PrintAllocationTraces(int fd) {
    g_traces.Wanted = 0;
    for (int i = 0; i < g_traces.Count.load(); ++i) {
        constexpr char header[] = "--- allocation\n";
        [[maybe_unused]] const ssize_t written = write(fd, header, sizeof(header) - 1);
        backtrace_symbols_fd(g_traces.Frames[i], g_traces.Depths[i], fd);
    }
}

// MASKFIRE_TRACE_ALLOCATIONS=N: a benchmark traces the first N allocations of its measured loop.
inline bool TraceAllocationsIfAsked() {
    const char* wanted = std::getenv("MASKFIRE_TRACE_ALLOCATIONS");
    if (!wanted) {
        return false;
    }
    TraceAllocations(std::atoi(wanted));
    return true;
}

inline void CountAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traces.Wanted.load(std::memory_order_relaxed) > 0 && !g_traces.Busy.exchange(true)) {
        const int slot = g_traces.Count.load();
        if (slot < g_traces.Wanted.load()) {
            g_traces.Depths[slot] = backtrace(g_traces.Frames[slot], TRACE_DEPTH);
            g_traces.Count = slot + 1;
        }
        g_traces.Busy = false;
    }
}

} // namespace maskfire::bench

// glibc's own entry points: the interposed functions below forward to them.
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* memory, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void* memory) noexcept;

void* malloc(size_t size) noexcept {
    maskfire::bench::CountAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept {
    maskfire::bench::CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size) noexcept {
    // realloc(p, 0) frees; every other call hands out a block (perhaps the same one, grown).
    if (memory == nullptr || size != 0) {
        maskfire::bench::CountAllocation();
    }
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, size_t count, size_t size) noexcept {
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(memory, total);
}

void free(void* memory) noexcept {
    __libc_free(memory);
}

void* memalign(size_t alignment, size_t size) noexcept {
    maskfire::bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    maskfire::bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    maskfire::bench::CountAllocation();
    void* block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *memory = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    maskfire::bench::CountAllocation();
    return __libc_memalign(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size);
}
}
