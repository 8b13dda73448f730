#pragma once

#include "enemies/projectile.h"
#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/time/sequence.h"

namespace platform {
class Rigidbody;
}

/// An archer's arrow: a physical body under gravity that sweeps for hits. It kills whatever
/// damageable thing it meets and blows up at once; anything else it sticks in, then blows up a
/// few seconds later. Arrows have no life span.
class ArrowProjectile final : public Projectile, public IListener {
public:
    /// Stuck arrows follow what they hit.
    bool parentToHitObject = true;
    /// The ending skips its wait.
    bool destroyWhenContact = false;
    platform::TemplateRef DestroyEffect;
    platform::AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    platform::AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// The blast made when the arrow ends (a template with a `Grenade`); required.
    platform::TemplateRef _grenade;
    int explosionDamage = 100;
    float explosionRadius = 1.0f;
    /// Looked up when first needed.
    platform::Ref<platform::Rigidbody> rig;

    static void Describe(platform::TypeInfo<ArrowProjectile>& type);

    /// Launch: `velocityForce` in units/s, `gravityScale` times the world's gravity.
    void Init(platform::Vec2 velocityForce, float gravityScale);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnCollideTakeDamage(const platform::RaycastHit& hit, ICanTakeDamage& takedamage) override;
    void OnCollideOther(const platform::RaycastHit& hit) override;

private:
    platform::Rigidbody* Body();
    /// Freezes the arrow where it is, waits `delay` s, then blows it up.
    platform::Sequence DestroyProjectile(float delay);

    /// Starts the ending with `delay`, unless one already runs that ends no later. True when this
    /// call (re)started it.
    bool End(float delay);

    /// A hit has started the ending.
    bool m_ending = false;
    /// The ending started before this frame's sweep: the arrow now sits in (or on) what it hit, and
    /// the sweep would find that again every frame. Within the sweep that stops it, every contact
    /// still counts.
    bool m_stuck = false;
    float m_endDelay = 0.0f;
    platform::SequenceHandle m_end;
};
