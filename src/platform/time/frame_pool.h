#pragma once

#include <cstddef>
#include <new>

namespace platform::detail {

/// Memory for timed sequences (their coroutine frames and run records), kept on per-thread free
/// lists by size class: sequences start and end all game long, and once the lists are warm a new
/// one costs no heap allocation. Blocks over the largest class go to the global heap.
/// `FramePoolFree` must be given the size that `FramePoolAllocate` was asked for.
[[nodiscard]] void* FramePoolAllocate(std::size_t size);
void FramePoolFree(void* block, std::size_t size) noexcept;
/// Blocks of every class held free by this thread (for tests).
[[nodiscard]] std::size_t FramePoolFreeBlocks();

/// An allocator over the frame pool, for `std::allocate_shared`.
template <class T>
struct FramePoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "the pool's blocks are aligned for any scalar");

    FramePoolAllocator() = default;
    template <class U>
    FramePoolAllocator(const FramePoolAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding

    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(FramePoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FramePoolFree(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const FramePoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace platform::detail
