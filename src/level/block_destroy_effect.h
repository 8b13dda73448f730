#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace platform

/// One piece of a broken block: flung out spinning, solid after a moment, faded away after its
/// time to live.
class BlockDestroyEffect final : public platform::Behaviour {
public:
    /// Bounds of the random launch velocity, units/s.
    platform::Vec2 forceMin;
    platform::Vec2 forceMax;
    float torqueMin = 100.0f;
    float torqueMax = 1000.0f;
    /// Seconds before the piece starts to fade.
    float timeToLive = 2.0f;
    platform::Ref<platform::Rigidbody> rig;
    platform::Ref<platform::Collider> col;
    platform::Ref<platform::SpriteRenderer> rend;
    platform::Color color;
    float alpha = 1.0f;
    /// Seconds before the piece's collider is switched on.
    float delayToCollision = 0.1f;

    static void Describe(platform::TypeInfo<BlockDestroyEffect>& type);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// An object tossed out at a random velocity that removes itself after `timeToLive` seconds.
class SpawnItem final : public platform::Behaviour {
public:
    float timeToLive = 5.0f;
    platform::Vec2 minForce;
    platform::Vec2 maxForce;
    platform::Ref<platform::Rigidbody> rig;

    static void Describe(platform::TypeInfo<SpawnItem>& type);

protected:
    void OnFirstFrame() override;
};
