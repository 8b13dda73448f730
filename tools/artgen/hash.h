#pragma once

#include <cstdint>

namespace artgen {

/// A small fixed-seed integer hash: speckles, cracks and trees land in the same place on every run
/// and every platform.
[[nodiscard]] constexpr std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace artgen
