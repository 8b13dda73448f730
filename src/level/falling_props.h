#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

namespace platform {
class Rigidbody;
}

/// A stone that tips over when it first lands: dust, a screen shake and a sound, then it tumbles on
/// as a plain physics body (this behaviour removes itself).
class SmartFallingStone final : public platform::Behaviour {
public:
    platform::Ref<platform::Rigidbody> rig;
    /// The sideways push that tips it, applied above its centre.
    float torgeForce = 100.0f;
    platform::Vec2 addForcePosition{0.0f, 0.5f};
    bool isWorked = false;
    /// From the effect pool.
    platform::TemplateRef hitGroundFX;
    platform::AudioClipRef soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60.0f;
    float _eqSize = 1.0f;

    static void Describe(platform::TypeInfo<SmartFallingStone>& type);
    void OnCollisionBegin(const platform::Collision& collision) override;

protected:
    void OnCreate() override;
};

/// A loose physics object that falls and tumbles on its own. `IOnRespawn` puts it back where it
/// started and holds it (kinematic); `IOnStopMovingOn` / `Off` hold and release it. Nothing in the
/// game calls these yet; they are operations for designers' bindings.
class FallingObj final : public platform::Behaviour {
public:
    platform::Vec2 originalPos;
    platform::Ref<platform::Rigidbody> rig;
    bool isFalling = false;

    static void Describe(platform::TypeInfo<FallingObj>& type);

    void IOnRespawn();
    void IOnStopMovingOn();
    void IOnStopMovingOff();

protected:
    void OnFirstFrame() override;
};
