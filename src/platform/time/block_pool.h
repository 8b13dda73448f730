#pragma once

#include <cstddef>
#include <new>

namespace platform::detail {

/// Memory for what is made and dropped all game long (timed sequences' coroutine frames and run
/// records, scene objects, behaviours and their liveness tokens), kept on per-thread free lists by
/// size class: once the lists are warm, making one costs no heap allocation. Blocks over the
/// largest class go to the global heap. A block may be freed on another thread than the one that
/// took it (it then joins that thread's lists).
/// `BlockPoolFree` must be given the size that `BlockPoolAllocate` was asked for.
[[nodiscard]] void* BlockPoolAllocate(std::size_t size);
void BlockPoolFree(void* block, std::size_t size) noexcept;
/// Blocks of every class held free by this thread (for tests).
[[nodiscard]] std::size_t BlockPoolFreeBlocks();

/// An allocator over the pool, for `std::allocate_shared` and containers.
template <class T>
struct BlockPoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks are aligned for any scalar");

    BlockPoolAllocator() = default;
    template <class U>
    BlockPoolAllocator(const BlockPoolAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding

    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(BlockPoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPoolFree(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BlockPoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace platform::detail
