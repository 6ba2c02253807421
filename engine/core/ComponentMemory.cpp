#include "engine/core/ComponentMemory.h"

#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VEXMAR_PLAIN_COMPONENT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXMAR_PLAIN_COMPONENT_HEAP 1
#endif
#endif

namespace engine::detail {

namespace {

// clang 14 leaves sized deallocation off unless asked (-fsized-deallocation); the size only
// lets the heap skip a look-up.
void HeapFree(void* memory, [[maybe_unused]] std::size_t size) noexcept {
#ifdef __cpp_sized_deallocation
    ::operator delete(memory, size);
#else
    ::operator delete(memory);
#endif
}

} // namespace

#ifdef VEXMAR_PLAIN_COMPONENT_HEAP

void* AllocateComponent(std::size_t size) { return ::operator new(size); }
void FreeComponent(void* memory, std::size_t size) noexcept { HeapFree(memory, size); }

#else

namespace {

constexpr std::size_t GRAIN = 16;              // size classes step by this, the heap's alignment
constexpr std::size_t LARGEST = 1024;          // larger components use the heap
constexpr std::size_t BLOCK = 64 * 1024;
constexpr std::size_t CLASSES = LARGEST / GRAIN;

struct SizeClass {
    void* freeList = nullptr;   // freed places, each holding the next
    char* next = nullptr;       // the unused rest of the newest block
    char* end = nullptr;
};

struct Pools {
    SizeClass classes[CLASSES];
    std::vector<void*> blocks;
    Pools() = default;
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;
    ~Pools() {
        for (void* block : blocks) ::operator delete(block);
    }
};

Pools& ThePools() {
    // Process-wide like the heap itself; no engine state lives here.
    static Pools pools;
    return pools;
}

} // namespace

void* AllocateComponent(std::size_t size) {
    if (size == 0 || size > LARGEST) return ::operator new(size);
    const std::size_t index = (size + GRAIN - 1) / GRAIN - 1;
    const std::size_t bytes = (index + 1) * GRAIN;
    Pools& pools = ThePools();
    SizeClass& c = pools.classes[index];
    if (void* place = c.freeList) {
        c.freeList = *static_cast<void**>(place);
        return place;
    }
    if (static_cast<std::size_t>(c.end - c.next) < bytes) {
        pools.blocks.reserve(pools.blocks.size() + 1);
        char* block = static_cast<char*>(::operator new(BLOCK));
        pools.blocks.push_back(block);
        c.next = block;
        c.end = block + BLOCK;
    }
    void* place = c.next;
    c.next += bytes;
    return place;
}

void FreeComponent(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == 0 || size > LARGEST) {
        HeapFree(memory, size);
        return;
    }
    SizeClass& c = ThePools().classes[(size + GRAIN - 1) / GRAIN - 1];
    *static_cast<void**>(memory) = c.freeList;
    c.freeList = memory;
}

#endif

} // namespace engine::detail
