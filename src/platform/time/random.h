#pragma once

#include <cstdint>

#include "platform/math/vec.h"

namespace platform {

/// The engine's seeded uniform random source (xoshiro128**): the same seed gives the same numbers
/// on every platform and compiler, which replays rely on.
///
/// Ranges: `Range(int lo, int hi)` returns lo <= n < hi (the maximum is EXCLUDED, so
/// `Range(0, size)` indexes an array); `RangeInclusive(int lo, int hi)` includes hi;
/// `Range(float lo, float hi)` returns lo <= x <= hi (both ends INCLUDED).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    [[nodiscard]] std::uint32_t NextU32();
    /// Uniform in [0, 1], both ends included.
    [[nodiscard]] float Value();
    /// lo <= n < hi; returns lo when hi <= lo.
    [[nodiscard]] int Range(int lo, int hiExclusive);
    /// lo <= n <= hi.
    [[nodiscard]] int RangeInclusive(int lo, int hi) { return Range(lo, hi + 1); }
    /// lo <= x <= hi (either order).
    [[nodiscard]] float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    /// A uniformly distributed point inside the unit sphere.
    [[nodiscard]] Vec3 InsideUnitSphere();
    /// A uniformly distributed point inside the unit circle.
    [[nodiscard]] Vec2 InsideUnitCircle();

private:
    std::uint32_t m_s[4]{};
};

}  // namespace platform
