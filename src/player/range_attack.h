#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

/// The hero's darts. A throw spends one stored dart (or power dart) and, `fireDelay` seconds later,
/// releases a fan of darts from `FirePoint` in the hero's facing. Normal darts come from the stored
/// supply, unlimited when the game-wide defaults say so and free in levels that show no counter;
/// power darts always cost one. `fireRate` paces both kinds together.
class RangeAttack final : public platform::Behaviour {
public:
    /// Where darts appear; the hero itself when not set.
    platform::Ref<platform::SceneObject> FirePoint;
    /// A throw on the ground makes the hero stand still for `standTime` seconds.
    bool standToFire = true;
    float standTime = 0.1f;
    /// Seconds between an accepted throw and its darts leaving (0: the next frame).
    float fireDelay = 0.0f;
    /// Least seconds between two accepted throws.
    float fireRate = 0.0f;
    bool inverseDirection = false;
    /// Units/s handed to every dart.
    float bulletSpeed = 10.0f;
    /// Dart upgrade damage, read from the store on the first frame.
    int extraDamage = 0;
    /// Normal darts per throw (3 after the triple-dart pickup).
    int normalSpeadBullet = 1;
    platform::TemplateRef Projectile;
    int normalDamage = 30;
    /// Power darts home on targets.
    bool useTrack = false;
    /// Power darts per throw.
    int speadBullet = 5;
    platform::TemplateRef ProjectilePower;
    int powerDamage = 30;
    /// Game time (s) before which no throw is accepted. Kept in the clock's own type: a float copy of
    /// the time can round either way, and a throw in the same tick would then pass or fail by chance.
    double nextFire = 0.0;
    /// Played when the darts leave.
    platform::AudioClipRef soundAttack;

    static void Describe(platform::TypeInfo<RangeAttack>& type);

    /// One throw command; true when it was accepted. A refused throw changes nothing.
    bool Fire(bool power);

protected:
    void OnFirstFrame() override;

private:
    platform::Sequence Release(float delay, bool power);
    void ReleaseDarts(bool power);
};
