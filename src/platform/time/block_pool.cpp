#include "platform/time/block_pool.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define DARTBLADE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define DARTBLADE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define DARTBLADE_POISON(p, n) ((void)(p), (void)(n))
#define DARTBLADE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::detail {

namespace {

// Classes of 64 bytes up to 4 KiB: the game's sequences take a few hundred bytes each.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    std::size_t count = 0;

    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists();
};

// Set once this thread's lists are gone (thread exit): frames freed later, by objects destroyed
// after them, go straight back to the heap. A plain flag, so it outlives the lists.
thread_local bool t_closed = false;
thread_local FreeLists t_lists;

FreeLists::~FreeLists() {
    t_closed = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = heads[c]) {
            DARTBLADE_UNPOISON(b, (c + 1) * kGranule);
            heads[c] = b->next;
            ::operator delete(b);
        }
    }
    count = 0;
}

// 0 for sizes up to one granule; kClasses for the ones no class holds.
std::size_t ClassOf(std::size_t size) {
    if (size == 0) size = 1;
    const std::size_t c = (size - 1) / kGranule;
    return c < kClasses ? c : kClasses;
}

}  // namespace

void* BlockPoolAllocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == kClasses || t_closed) return ::operator new(size);
    FreeLists& lists = t_lists;
    if (FreeBlock* b = lists.heads[c]) {
        DARTBLADE_UNPOISON(b, (c + 1) * kGranule);
        lists.heads[c] = b->next;
        --lists.count;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

void BlockPoolFree(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c == kClasses || t_closed) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = t_lists;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.heads[c];
    lists.heads[c] = b;
    ++lists.count;
    // A frame touched after its sequence ended is still reported as a use after free.
    DARTBLADE_POISON(b, (c + 1) * kGranule);
}

std::size_t BlockPoolFreeBlocks() {
    return t_closed ? 0 : t_lists.count;
}

}  // namespace platform::detail
