/*
 * Hashes a template's name into a positive id.
 */
#include "platform/core/template.h"

namespace platform {

int Template::StableId() const {
    std::uint32_t h = 2166136261u;
    // Unsigned, so bytes above 127 don't sign-extend into the hash.
    for (unsigned char c : m_name) {
        h ^= c;
        h *= 16777619u;
    }
    const int id = static_cast<int>(h & 0x7fffffffu);
    return id == 0 ? 1 : id;
}

}  // namespace platform
