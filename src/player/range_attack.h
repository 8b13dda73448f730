#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

/// The hero's darts. Throws are refused until the projectiles exist; the fields are the ones the
/// hero and the pickups set.
class RangeAttack final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> FirePoint;
    bool standToFire = true;
    float standTime = 0.1f;
    float fireDelay = 0.0f;
    float fireRate = 0.0f;
    bool inverseDirection = false;
    float bulletSpeed = 10.0f;
    int extraDamage = 0;
    /// Normal darts per throw (3 after the triple-dart pickup).
    int normalSpeadBullet = 1;
    platform::TemplateRef Projectile;
    int normalDamage = 30;
    bool useTrack = false;
    int speadBullet = 5;
    platform::TemplateRef ProjectilePower;
    int powerDamage = 30;
    /// Game time before which no throw is accepted.
    float nextFire = 0.0f;
    platform::AudioClipRef soundAttack;

    static void Describe(platform::TypeInfo<RangeAttack>& type);

    /// True when a throw was accepted.
    bool Fire(bool power);
};
