#pragma once

#include "enemies/projectile.h"
#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"

/// A straight dart or bullet from the effect pool: it flies along its own right axis (or homes
/// on a target once its radar finds one), ends on its first hit, when its life runs out or when it
/// is shot down, and returns to the pool by deactivating. A power dart ends in an explosion.
class SimpleProjectile final : public Projectile, public ICanTakeDamage {
public:
    platform::TemplateRef DestroyEffect;
    /// Points for the hero when one of its projectiles shoots this one down.
    int pointToGivePlayer = 0;
    /// Life after each activation, s.
    float timeToLive = 2.0f;
    float timeLiveCounter = 0.0f;
    /// A power dart's explosion; it carries a `Grenade`.
    platform::TemplateRef newBulletEffect;
    platform::AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    platform::AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// Already ended this flight.
    bool isDestroy = false;

    static void Describe(platform::TypeInfo<SimpleProjectile>& type);

    /// Shot down: the damage and the force are ignored.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    /// Ends this flight once: effect, a power dart's blast, back to the pool.
    void DestroyProjectile();

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnCollideTakeDamage(const platform::RaycastHit& hit, ICanTakeDamage& takedamage) override;
    void OnCollideOther(const platform::RaycastHit& hit) override;

private:
    void HomingSearch();
    /// A power dart's explosion, set off at once.
    void Explode();
};
