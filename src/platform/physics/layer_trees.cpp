#include "platform/physics/layer_trees.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cfloat>
#include <cstddef>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_detail.h"

namespace platform::detail {

LayerTrees::LayerTrees() = default;
LayerTrees::~LayerTrees() = default;

b2DynamicTree& LayerTrees::Tree(int layer) {
    auto& tree = m_trees[static_cast<std::size_t>(layer)];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    return *tree;
}

void LayerTrees::Add(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (link.inTree || link.fixtures.empty()) return;
    b2DynamicTree& tree = Tree(link.layer);
    for (ColliderLink::Fixture& f : link.fixtures)
        f.proxy = tree.CreateProxy(FixtureBox(*f.fixture), f.fixture);
    link.inTree = true;
    m_counts[static_cast<std::size_t>(link.layer)] += static_cast<int>(link.fixtures.size());
    m_occupied |= 1u << link.layer;
}

void LayerTrees::Remove(Collider& collider) {
    ColliderLink& link = collider.Link();
    if (!link.inTree) return;
    b2DynamicTree& tree = Tree(link.layer);
    for (ColliderLink::Fixture& f : link.fixtures) {
        tree.DestroyProxy(f.proxy);
        f.proxy = -1;
    }
    int& count = m_counts[static_cast<std::size_t>(link.layer)];
    count -= static_cast<int>(link.fixtures.size());
    if (count == 0) m_occupied &= ~(1u << link.layer);
    link.inTree = false;
}

void LayerTrees::Move(Collider& collider, b2Vec2 displacement) {
    ColliderLink& link = collider.Link();
    if (!link.inTree) return;
    b2DynamicTree& tree = Tree(link.layer);
    for (const ColliderLink::Fixture& f : link.fixtures)
        tree.MoveProxy(f.proxy, FixtureBox(*f.fixture), displacement);
}

void LayerTrees::ChangeLayer(Collider& collider, int layer) {
    if (collider.Link().layer == layer) return;
    Remove(collider);
    collider.Link().layer = layer;
    Add(collider);
}

std::string LayerTrees::Check(const b2World& world) const {
    struct Count {
        int leaves = 0;
        bool QueryCallback(int32 /*proxy*/) {
            ++leaves;
            return true;
        }
    };
    b2AABB everywhere;
    everywhere.lowerBound.Set(-FLT_MAX, -FLT_MAX);
    everywhere.upperBound.Set(FLT_MAX, FLT_MAX);
    int held = 0;
    for (std::size_t layer = 0; layer < m_trees.size(); ++layer) {
        Count count;
        if (m_trees[layer]) m_trees[layer]->Query(&count, everywhere);
        if (count.leaves != m_counts[layer])
            return "layer " + std::to_string(layer) + " holds " + std::to_string(count.leaves) +
                   " proxies but counts " + std::to_string(m_counts[layer]);
        if ((count.leaves > 0) != ((m_occupied >> layer) & 1u))
            return "layer " + std::to_string(layer) + " is marked wrongly as occupied or empty";
        held += count.leaves;
    }
    int fixtures = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            ++fixtures;
            const Collider& c = *ColliderOf(*f);
            const ColliderLink& link = c.Link();
            std::size_t i = 0;
            while (i < link.fixtures.size() && link.fixtures[i].fixture != f)
                ++i;
            const std::string who = "a fixture of \"" + c.Object().Name() + "\"";
            if (i == link.fixtures.size() || !link.inTree || link.fixtures[i].proxy < 0)
                return who + " has no proxy";
            const b2DynamicTree* tree = m_trees[static_cast<std::size_t>(link.layer)].get();
            if (!tree || tree->GetUserData(link.fixtures[i].proxy) != f)
                return who + " is not in the tree of its layer " + std::to_string(link.layer);
            if (!tree->GetFatAABB(link.fixtures[i].proxy).Contains(FixtureBox(*f)))
                return who + " lies outside its box in the tree";
        }
    }
    if (fixtures != held)
        return "the world has " + std::to_string(fixtures) + " fixtures, the trees " + std::to_string(held);
    return {};
}

}  // namespace platform::detail
