#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/type_registry.h"

namespace platform {

/// The 32 collision layers by name and number, and which layers collide with which. Filled from
/// `content/game.json`; the defaults name the layers the game uses.
class Layers {
public:
    Layers();
    /// -1 for an unknown name.
    [[nodiscard]] int NameToLayer(std::string_view name) const;
    /// "" for an unnamed layer.
    [[nodiscard]] const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    /// A mask of the named layers; unknown names are skipped.
    [[nodiscard]] LayerMask GetMask(const std::vector<std::string>& names) const;
    /// The same for names written in place (`GetMask({"Player"})`), without building strings.
    [[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    /// Whether colliders on layers a and b collide (and trigger). Symmetric; default true.
    [[nodiscard]] bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    /// The layers that `layer` collides with.
    [[nodiscard]] LayerMask CollisionMask(int layer) const;

private:
    std::array<std::string, 32> m_names;
    std::array<std::uint32_t, 32> m_matrix;
};

}  // namespace platform
