#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace platform {
class PhysicsWorld;
}

/// An enemy's eyes: a fan of lines ahead, a circle or a box, probing `targetLayer`. Level ground
/// (the game manager's ground layers) blocks the view, so nothing is seen through a wall or a
/// floor.
class CheckTargetHelper final : public platform::Behaviour {
public:
    enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    platform::LayerMask targetLayer;
    /// Origin of the probe; the own transform when unset.
    platform::Ref<platform::SceneObject> checkPoint;
    /// `LookAHead`: reach ahead, world units.
    float detectDistance = 5.0f;
    /// `LookAHead`: height of the fan's far edge, world units.
    float width = 5.0f;
    /// `LookAHead`: steps of the fan; one more line than this is cast.
    int numberLineCheck = 5;
    /// `Circle`.
    float radius = 3.0f;
    /// `Circle`: its x is mirrored to the probing side (and kept so).
    platform::Vec2 circleOffset;
    /// `Box`.
    platform::Vec2 size{5.0f, 2.0f};
    /// `Box`: its x is mirrored to the probing side (and kept so).
    platform::Vec2 boxOffset;
    /// The last probing direction.
    int dir = 1;
    /// Top of the fan's far edge, from the last probe.
    platform::Vec3 limitUp;

    static void Describe(platform::TypeInfo<CheckTargetHelper>& type);

    /// What the probe sees towards `direction` (+1 right, -1 left), or null.
    [[nodiscard]] platform::SceneObject* CheckTarget(int direction);

private:
    /// The scene's physics world once it has one (a scene keeps it for its life), else null.
    [[nodiscard]] platform::PhysicsWorld* World();
    [[nodiscard]] platform::Vec3 Origin() const;
    /// Ground that is not itself a target.
    [[nodiscard]] platform::LayerMask Blocking() const;
    /// Whether nothing of `Blocking` lies between the origin and `point`.
    [[nodiscard]] bool InSight(platform::Vec2 from, platform::Vec2 point);
    [[nodiscard]] platform::SceneObject* FirstInSight(platform::Collider* found, platform::Vec2 from);

    std::vector<platform::RaycastHit> m_hits;  // every line's, reused
    platform::PhysicsWorld* m_world = nullptr;
};
