#pragma once

#include <vector>

#include "enemies/enemy_types.h"
#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;

namespace platform {
class AnimatorComponent;
class SceneObject;
}  // namespace platform

/// The older self-contained enemy: its own health, patrol between two limits, one weapon
/// (`attackType`) used at `attackRate` while its probe sees a target, a short stun per hit and a
/// choice of deaths. It does not derive from `Enemy`; it moves through `Controller2D` like one.
/// Speeds are units/s, times game seconds.
class EnemyGrounded : public platform::Behaviour, public ICanTakeDamage, public IListener, public IHasHealth {
public:
    enum class WeaponsType { None = 0, Melee = 1, Fire = 2, Throw = 3, FireProjectileObj = 4, Spawn = 5 };

    float gravity = 35.0f;
    float moveSpeed = 3.0f;
    /// Seconds of the pause before turning.
    float waitingTurn = 0.5f;
    bool isWaiting = false;
    float waitingTime = 0.0f;
    /// Seconds a hit stops it.
    float sockingTime = 0.5f;
    platform::TemplateRef BonusItem;
    platform::TemplateRef HurtEffect;
    platform::TemplateRef DestroyEffect;
    bool isAllowChasingPlayer = false;
    bool isChasing = false;
    bool canBeFallDown = false;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float health = 50.0f;
    float currentHealth = 0.0f;
    platform::Vec2 healthBarOffset{0.0f, 1.5f};
    platform::Ref<HealthBarEnemyNew> healthBar;
    bool doPatrol = true;
    /// World units left and right of the start position.
    float localLimitLeft = 3.0f;
    float localLimitRight = 3.0f;
    float limitLeft = 0.0f;
    float limitRight = 0.0f;
    WeaponsType attackType = WeaponsType::None;
    bool attackOnStart = false;
    platform::Ref<CheckTargetHelper> checkTargetHelper;
    float attackRate = 2.0f;
    float attackRateCounter = 0.0f;
    bool isDetectingPlayer = false;
    platform::Ref<platform::SceneObject> meleePoint;
    float meleeAttackZone = 0.7f;
    /// Seconds from the attack animation to the strike.
    float meleeAttackCheckPlayer = 0.1f;
    float meleeRate = 2.0f;
    int meleeDamage = 20;
    platform::Ref<platform::SceneObject> rangePoint;
    platform::TemplateRef rangeprojectile;
    int bulletDamage = 50;
    float bulletSpeed = 10.0f;
    /// Degrees.
    float angleThrow = 60.0f;
    float throwForce = 300.0f;
    platform::Ref<platform::SceneObject> throwPosition;
    platform::TemplateRef _Grenade;
    platform::Ref<platform::SceneObject> spawnPoint;
    platform::TemplateRef spawnObj;
    float spawnRate = 2.0f;
    int maxSpawnActive = 3;
    std::vector<platform::Ref<platform::SceneObject>> activeSpawnedObj;
    float chaseSpeed = 3.0f;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    platform::AudioClipRef soundRangAttack;
    platform::AudioClipRef soundSpawnttack;
    platform::AudioClipRef hurtSound;
    float hurtSoundVolume = 0.5f;
    platform::AudioClipRef deadSound;
    float deadSoundVolume = 0.5f;
    bool isPlaying = false;
    bool isSocking = false;
    bool isDead = false;
    [[nodiscard]] int CurrentHealth() const override { return static_cast<int>(currentHealth); }
    [[nodiscard]] bool IsDead() const override { return isDead; }
    platform::Vec3 velocity;
    /// The patrol direction, (1, 0) or (-1, 0), from the facing on start-up.
    platform::Vec2 _direction;
    platform::Ref<Controller2D> controller;
    platform::Ref<platform::AnimatorComponent> animator;
    platform::Vec2 pushForce;
    /// Nothing in the game sets it; while set the enemy does not act.
    bool isStop = false;
    bool detectToWaiting = false;
    platform::Vec3 waitingAfterPlayerGoHidingZone;
    float velocityXSmoothing = 0.0f;

    static void Describe(platform::TypeInfo<EnemyGrounded>& type);

    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    void SetForce(float x, float y) { velocity = {x, y, 0.0f}; }
    /// Animation events of the shooting and spawning clips.
    void AnimFire();
    void AnimSpawn();
    /// A hit that does not kill.
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}
    void DestroyObject();

    /// Yaw 0 faces right, 180 left.
    [[nodiscard]] bool isFacingRight() const;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    platform::Sequence StartUp();
    platform::Sequence PushBack(float delay);
    platform::Sequence CheckMeleeAttack(float delay);
    void DoAttack(platform::SceneObject* target);
    void ThrowGrenade();
    bool SpawnObject();
    void Flip();
    void Trigger(const char* name);
    void MirrorHealthBar();
    void CreateHealthBar();
    void Patrol(float dt);
    void Chase(float dt);
    [[nodiscard]] bool HeroPlaying() const;
    void Move(float dt);

    bool m_started = false;
};
