#pragma once

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

class Controller2D;

/// A pushable prop (a crate) that falls and slides through its own collision controller: a hit
/// knocks it away from the hitter, it slides to a stop, and landing on a bridge, a crumbling
/// platform, a spring or a switch sets it off like the hero would. The hero never slides on it as
/// if it were a wall.
class SimpleGravityObject final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::AudioClipRef soundHit;
    /// Downward acceleration, units/s^2.
    float gravity = 35.0f;
    /// Units/s.
    platform::Vec3 velocity;
    float velocityXSmoothing = 0.0f;
    platform::Ref<Controller2D> controller;
    bool canBeHit = true;
    /// The velocity a hit gives, away from the hitter.
    platform::Vec2 forceBeHit{2.0f, 0.0f};

    static void Describe(platform::TypeInfo<SimpleGravityObject>& type);

    void AddForce(platform::Vec2 force);
    /// Only pushes: the damage and force are not used.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
};
