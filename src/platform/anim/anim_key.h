#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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
/// call site, so `animator.SetFloat("speed", v)` reads naturally; a literal is hashed at compile
/// time, other strings at the call. The key only views the name: it must not outlive the string it
/// was made from (passing a temporary is fine).
class AnimKey {
public:
    /// String literals (and other constant character arrays): hashed while compiling.
    template <std::size_t N>
    consteval AnimKey(const char (&name)[N])  // NOLINT: implicit by design
        : m_name(name, N > 0 && name[N - 1] == '\0' ? N - 1 : N), m_hash(HashAnimName(m_name)) {}
    /// Run-time strings. A template, so that a literal prefers the constructor above.
    template <class T>
    requires std::is_same_v<T, const char*> || std::is_same_v<T, char*>
    constexpr AnimKey(T name)  // NOLINT: implicit by design
        : m_name(name ? std::string_view(name) : std::string_view()), m_hash(HashAnimName(m_name)) {}
    constexpr AnimKey(std::string_view name) : m_name(name), m_hash(HashAnimName(name)) {}  // NOLINT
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
    /// Position of the name, or -1. Inline: animators look names up every frame.
    [[nodiscard]] int Find(AnimKey key) const {
        if (m_slots.empty()) return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t s = static_cast<std::size_t>(key.Hash()) & mask;; s = (s + 1) & mask) {
            const Slot& slot = m_slots[s];
            if (slot.index < 0) return -1;
            if (slot.hash == key.Hash() &&
                SameName(m_names[static_cast<std::size_t>(slot.index)], key.Name()))
                return slot.index;
        }
    }
    [[nodiscard]] std::size_t Size() const { return m_names.size(); }

private:
    // Names are short; a plain loop beats a call to memcmp.
    [[nodiscard]] static bool SameName(const std::string& a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    struct Slot {
        std::uint64_t hash = 0;
        int index = -1;
    };
    std::vector<Slot> m_slots;  // power-of-two size, at most half full
    std::vector<std::string> m_names;
};

}  // namespace platform
