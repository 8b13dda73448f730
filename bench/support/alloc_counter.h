#pragma once

#include <cstdint>

namespace bench_support {

/// Heap allocations made by the whole process so far (every thread): each call of malloc, calloc,
/// realloc, posix_memalign, aligned_alloc or memalign, and each global operator new, counted once.
/// Linking alloc_counter.cpp into a program replaces those functions with counting ones that hand
/// the work on to the C library's allocator, so C libraries (SQLite, SDL, Box2D) are counted too.
[[nodiscard]] std::uint64_t Allocations();

/// Prints the call stack of each of the next `count` allocations to stderr (symbols need the program
/// linked with its symbols exported); for finding what a steady tick allocated.
void TraceNextAllocations(int count);
/// How many allocations are still to be traced.
[[nodiscard]] int TracesLeft();

/// Counts the allocations made between its construction and `Count()`.
class AllocationScope final {
public:
    AllocationScope() : m_start(Allocations()) {}
    [[nodiscard]] std::uint64_t Count() const { return Allocations() - m_start; }

private:
    std::uint64_t m_start;
};

}  // namespace bench_support
