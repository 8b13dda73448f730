#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// 64-bit FNV-1a of a name; the same value at compile time and at run time.
[[nodiscard]] constexpr std::uint64_t HashAnimName(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

/// A parameter or state name together with its hash. It converts from a literal or a string at the
/// call site, so `animator.SetFloat("speed", v)` reads naturally; a hot caller can keep a
/// `static constexpr AnimKey kSpeed{"speed"}` and pay nothing for hashing. The key only views the
/// name: it must not outlive the string it was made from (passing a temporary is fine).
class AnimKey {
public:
    constexpr AnimKey(std::string_view name) : m_name(name), m_hash(HashAnimName(name)) {}  // NOLINT
    constexpr AnimKey(const char* name) : AnimKey(std::string_view(name)) {}                // NOLINT
    AnimKey(const std::string& name) : AnimKey(std::string_view(name)) {}                   // NOLINT

    [[nodiscard]] constexpr std::string_view Name() const { return m_name; }
    [[nodiscard]] constexpr std::uint64_t Hash() const { return m_hash; }

private:
    std::string_view m_name;
    std::uint64_t m_hash;
};

/// A fixed set of names mapped to their positions, hashed once when built. Lookups probe an open
/// addressing table and compare the name itself on a hash match, so colliding hashes stay correct.
class NameIndex {
public:
    /// Replaces the contents; `names[i]` maps to i. Duplicate names map to their first position.
    void Build(const std::vector<std::string>& names);
    /// Position of the name, or -1.
    [[nodiscard]] int Find(AnimKey key) const;
    [[nodiscard]] std::size_t Size() const { return m_names.size(); }

private:
    struct Slot {
        std::uint64_t hash = 0;
        int index = -1;
    };
    std::vector<Slot> m_slots;  // power-of-two size, at most half full
    std::vector<std::string> m_names;
};

}  // namespace platform
