/*
 * Keeps the layer names and a collision table with one 32-bit row per layer, where bit b of row a
 * says whether a and b collide. Masks are built from names by setting bit n for layer n, and a
 * change to the table is written to both rows so that the order of a pair does not matter. Layer
 * numbers outside 0 to 31 are turned away before they reach a shift or an index.
 */
#include "platform/core/layers.h"

namespace platform {

Layers::Layers() {
    m_matrix.fill(0xffffffffu);
    // The position is the layer number, so Player is 8 and Ground is 10; slots past the end of
    // this list stay unnamed.
    const char* defaults[] = {
        "Default", "TransparentFX", "IgnoreRaycast", "",       "Water",    "UI",        "",
        "",        "Player",        "Enemies",       "Ground", "Platform", "IgnoreAll", "HidingZone"};
    for (int i = 0; i < static_cast<int>(std::size(defaults)); ++i)
        m_names[static_cast<size_t>(i)] = defaults[i];
}

int Layers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (m_names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    static const std::string kEmpty;
    if (layer < 0 || layer >= 32) return kEmpty;
    return m_names[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) m_names[static_cast<size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(const std::vector<std::string>& names) const {
    LayerMask mask;
    for (const auto& n : names) {
        const int l = NameToLayer(n);
        // With the default names, Player and Ground give 256 | 1024 = 1280.
        if (l >= 0) mask.value |= 1u << l;
    }
    return mask;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view n : names) {
        const int l = NameToLayer(n);
        if (l >= 0) mask.value |= 1u << l;
    }
    return mask;
}

bool Layers::Collide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (m_matrix[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void Layers::SetCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int x, int y) {
        if (collide)
            m_matrix[static_cast<size_t>(x)] |= 1u << y;
        else
            m_matrix[static_cast<size_t>(x)] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
}

LayerMask Layers::CollisionMask(int layer) const {
    if (layer < 0 || layer >= 32) return {};
    return {m_matrix[static_cast<size_t>(layer)]};
}

}  // namespace platform
