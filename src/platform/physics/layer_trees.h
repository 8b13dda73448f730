#pragma once

// Shared by the physics room's own sources only.

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/type_registry.h"

class b2World;

namespace platform {

class Collider;

namespace detail {

/// Every fixture of the world a second time, in one tree per layer, for the queries. Box2D keeps
/// one tree of everything (level tiles, trigger zones, coins, arrows, enemies) and a query's layer
/// mask could only be tested leaf by leaf; here a query walks just the trees of its mask's layers.
///
/// A collider's proxies sit in the tree of `Link().layer`, one per fixture (each shape the world
/// builds has one child), its id kept beside the fixture in `Link().fixtures`; a proxy's user data
/// is its `b2Fixture`. Boxes are fattened as Box2D fattens its own, so a body moving a little, or asleep,
/// costs nothing here.
class LayerTrees {
public:
    LayerTrees();
    ~LayerTrees();
    LayerTrees(const LayerTrees&) = delete;
    LayerTrees& operator=(const LayerTrees&) = delete;

    /// Adds the collider's fixtures to the tree of its layer.
    void Add(Collider& collider);
    /// Takes them out again; call before the fixtures are destroyed.
    void Remove(Collider& collider);
    /// After the collider's fixtures moved (their Box2D boxes are current). `displacement` is the
    /// move just made, which widens the box ahead of a body that keeps moving, as Box2D does.
    void Move(Collider& collider, b2Vec2 displacement);
    /// Moves the collider's proxies to the tree of `layer` and records the layer on the collider.
    void ChangeLayer(Collider& collider, int layer);

    /// Calls `visit(tree)` for each tree of the mask's layers that holds anything, lowest first.
    template <class Visit>
    void ForEach(LayerMask mask, Visit&& visit) const {
        for (std::uint32_t layers = mask.value & m_occupied; layers != 0; layers &= layers - 1)
            visit(*m_trees[static_cast<std::size_t>(std::countr_zero(layers))]);
    }

    /// Tests only: empty when every fixture of `world` sits once in the tree of its collider's layer,
    /// inside its fattened box, and the trees hold nothing else; otherwise what is wrong.
    [[nodiscard]] std::string Check(const b2World& world) const;

private:
    b2DynamicTree& Tree(int layer);

    std::array<std::unique_ptr<b2DynamicTree>, 32> m_trees;
    std::array<int, 32> m_counts{};
    std::uint32_t m_occupied = 0;  // layers whose tree holds a proxy
};

}  // namespace detail
}  // namespace platform
