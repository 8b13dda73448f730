#pragma once

#include <vector>

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace platform {
class BoxCollider;
class ParticleEmitter;
}  // namespace platform

/// A thrown stone: it flies straight along the aim it got when thrown, or, with radar, homes in on
/// the hero until it is within 0.1 of it and then keeps straight on. The hero can shoot it down.
/// Hurting the hero is the job of a contact-damage behaviour on the same template.
class ChasingStone final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::Ref<platform::SceneObject> player;
    float speedMin = 2.0f;
    float speedMax = 3.0f;
    float speed = 0.0f;
    platform::Vec2 direction;
    platform::TemplateRef ExplosionFx;
    platform::AudioClipRef destroySound;
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    static void Describe(platform::TypeInfo<ChasingStone>& type);

    /// Aims at the hero's position offset by (`XOffset`, `YOffset`).
    void Init(float YOffset, float XOffset, bool _isUseRadar);
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    [[nodiscard]] platform::SceneObject* Hero() const;
};

/// Fires one projectile from the pool to +x (and one to -x with `TA_twoDirection`), then returns
/// itself to the pool. It fires on its first frame after becoming active, so that the values its
/// creator hands to `Init` right after creating it are the ones the volley uses.
class TornadoBullet final : public platform::Behaviour {
public:
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    platform::TemplateRef projectile;
    float bulletSpeed = 5.0f;
    platform::AudioClipRef sound;

    static void Describe(platform::TypeInfo<TornadoBullet>& type);

    void Init(bool twoDirection, int _damagePerBullet, float _bulletSpeed);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool m_pending = false;
};

/// A ring of `numberBullet` projectiles from the pool, evenly spread over the full circle, fired the
/// moment it is enabled; then it returns itself to the pool.
class SpreadBullet final : public platform::Behaviour {
public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    platform::TemplateRef projectile;
    float bulletSpeed = 5.0f;

    static void Describe(platform::TypeInfo<SpreadBullet>& type);

protected:
    void OnEnable() override;
};

/// A row of falling projectiles centred over where it is made; they start to fall `delay` seconds
/// after the row appears.
class FallingProjectileBullet final : public platform::Behaviour {
public:
    platform::TemplateRef bullet;
    float speed = 10.0f;
    float delay = 1.0f;
    float space = 1.5f;
    int numberBullet = 4;
    std::vector<platform::Ref<platform::SceneObject>> bullets;

    static void Describe(platform::TypeInfo<FallingProjectileBullet>& type);

    void Init(int _numberBullet, float _delay, float _speed, float _space);
    /// Scheduled: every projectile of the row starts to fall.
    void Action();

protected:
    void OnFirstFrame() override;
};

/// One projectile of a falling row: it hangs still until the row lets it go, then flies along its
/// own x axis, hurts what it meets on `targetLayer` once and is gone. The hero can shoot it down.
class FallingProjectileBulletBullet final : public platform::Behaviour, public ICanTakeDamage {
public:
    platform::LayerMask targetLayer;
    float speed = 1.0f;
    platform::TemplateRef ExplosionFX;
    platform::AudioClipRef soundExplosion;
    int damageToGive = 100;
    platform::Vec2 direction;
    platform::Ref<platform::SceneObject> Owner;
    bool allowMoving = false;

    static void Describe(platform::TypeInfo<FallingProjectileBulletBullet>& type);

    void Action(platform::Vec2 _direction, float _speed, platform::SceneObject* owner);
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    void OnTriggerBegin(platform::Collider& other) override;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// One ground flame of the super attack: it drops onto the ground under the hero, lights after
/// `timeOn`, burns for `timeOn` and hurts the hero at most once. With no ground within 10 units
/// below the hero it stays dormant.
class Boss_SuperAttackFlame final : public platform::Behaviour {
public:
    enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    platform::LayerMask layerGround;
    float timeOn = 1.0f;
    /// Read by nothing: the flame waits and burns `timeOn` each.
    float timeOff = 1.5f;
    int damage = 20;
    platform::Ref<platform::ParticleEmitter> beginParticSys;
    EffectType effectChoose = EffectType::Effect1;
    std::vector<platform::Ref<platform::ParticleEmitter>> FX1;
    std::vector<platform::Ref<platform::ParticleEmitter>> FX2;
    std::vector<platform::Ref<platform::ParticleEmitter>> FX3;
    std::vector<platform::Ref<platform::ParticleEmitter>> ParticlsSys;
    bool hitPlayer = false;
    platform::Ref<platform::BoxCollider> box2D;
    platform::AudioClipRef sound;

    static void Describe(platform::TypeInfo<Boss_SuperAttackFlame>& type);

    void TurnOn();
    void TurnOff();
    void OnTriggerBegin(platform::Collider& other) override;

protected:
    void OnFirstFrame() override;
};
