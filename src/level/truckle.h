#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

/// A balance of two pans: weight on one pan lifts the other up to its limit; without weight the
/// pans drift back to level.
class TruckleController final : public platform::Behaviour {
public:
    /// The left and right pans.
    platform::Ref<platform::SceneObject> firstPlatform;
    platform::Ref<platform::SceneObject> secondPlatform;
    /// The highest each pan may rise.
    platform::Ref<platform::SceneObject> limitLeftPoint;
    platform::Ref<platform::SceneObject> limitRightPoint;
    /// Units/s under weight, and back to level.
    float speedHasPlayer = 2.0f;
    float speedNoPlayer = 1.0f;
    platform::Vec3 originalLeftPoint;
    platform::Vec3 originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    /// The weight is a loose object rather than the hero.
    bool isObjectStandingOn = false;

    static void Describe(platform::TypeInfo<TruckleController>& type);

    void PlayerStandOn(bool isRight, bool isObjectStand);
    void PlayerLeave();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void Move(float firstDelta);
};

/// The weight sensor over one pan of a balance.
class TruckleTrigger final : public platform::Behaviour {
public:
    enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

    platform::LayerMask detectLayer;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    platform::Ref<TruckleController> truckleController;
    /// The sensing box, units, centred at this object's position + `offset`.
    platform::Vec2 checkSize{1.0f, 0.5f};
    platform::Vec2 offset;
    bool detected = false;

    static void Describe(platform::TypeInfo<TruckleTrigger>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
