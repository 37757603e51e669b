#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace maskfire {
namespace {

constexpr size_t ALIGN = 16;
constexpr size_t HEADER = 16;    // keeps the block behind it aligned
constexpr size_t LARGEST = 4096; // bigger blocks (growing arrays) come from the heap each time
constexpr size_t CLASSES = LARGEST / ALIGN;
constexpr uint64_t MAGIC = 0x6d61736b706f6f6cull;
constexpr uint32_t UNPOOLED = 0xffffffffu;
constexpr size_t FIRST_REFILL = 8;     // blocks carved the first time a class runs dry
constexpr size_t REFILL_BYTES = 65536; // the most one refill carves

struct Header {
    uint64_t Magic;
    uint32_t SizeClass;
    uint32_t Unused;
};
static_assert(sizeof(Header) == HEADER);

struct FreeBlock {
    FreeBlock* Next;
};

std::array<FreeBlock*, CLASSES> g_free{};
std::array<size_t, CLASSES> g_made{}; // blocks carved per class so far

// Carves blocks of one class from one heap block: as many as the class has had so far (so a
// class that keeps growing, as persistent manifolds do while a crowd packs tighter, asks the
// heap a logarithmic number of times), at least FIRST_REFILL, at most REFILL_BYTES' worth.
bool Refill(uint32_t sizeClass) {
    const size_t stride = HEADER + (static_cast<size_t>(sizeClass) + 1) * ALIGN;
    const size_t count =
        std::max<size_t>(1, std::min(std::max(FIRST_REFILL, g_made[sizeClass]), REFILL_BYTES / stride));
    auto* raw = static_cast<char*>(std::aligned_alloc(ALIGN, stride * count));
    if (!raw) {
        return false;
    }
    for (size_t i = count; i-- > 0;) {
        auto* header = reinterpret_cast<Header*>(raw + i * stride);
        header->Magic = MAGIC;
        header->SizeClass = sizeClass;
        auto* block = reinterpret_cast<FreeBlock*>(raw + i * stride + HEADER);
        block->Next = g_free[sizeClass];
        g_free[sizeClass] = block;
    }
    g_made[sizeClass] += count;
    return true;
}

Header* HeaderOf(void* block) {
    return reinterpret_cast<Header*>(static_cast<char*>(block) - HEADER);
}

void* Allocate(size_t size, int alignment) {
    if (alignment > static_cast<int>(ALIGN)) {
        return nullptr; // Bullet asks for 16 at most
    }
    const size_t rounded = size == 0 ? ALIGN : (size + ALIGN - 1) / ALIGN * ALIGN;
    const uint32_t sizeClass = rounded <= LARGEST ? static_cast<uint32_t>(rounded / ALIGN - 1) : UNPOOLED;
    if (sizeClass != UNPOOLED) {
        if (!g_free[sizeClass] && !Refill(sizeClass)) {
            return nullptr;
        }
        FreeBlock* block = g_free[sizeClass];
        g_free[sizeClass] = block->Next;
        return block;
    }
    void* raw = std::aligned_alloc(ALIGN, HEADER + rounded);
    if (!raw) {
        return nullptr;
    }
    auto* header = static_cast<Header*>(raw);
    header->Magic = MAGIC;
    header->SizeClass = sizeClass;
    return static_cast<char*>(raw) + HEADER;
}

void Free(void* block) {
    if (!block) {
        return;
    }
    Header* header = HeaderOf(block);
    if (header->Magic != MAGIC) {
        // Made by Bullet's own allocator before the pool was installed: its real start sits
        // just before the block.
        std::free(static_cast<void**>(block)[-1]);
        return;
    }
    if (header->SizeClass == UNPOOLED) {
        header->Magic = 0;
        std::free(header);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->Next = g_free[header->SizeClass];
    g_free[header->SizeClass] = freed;
}

} // namespace

void UseBulletMemoryPool() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

} // namespace maskfire
