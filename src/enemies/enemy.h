#pragma once

#include <string>
#include <vector>

#include "enemies/enemy_types.h"
#include "enemies/status_effects.h"
#include "game/interfaces.h"
#include "platform/anim/anim_key.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/time/sequence.h"
#include "player/bullet_feature.h"

namespace platform {
class AnimatorComponent;
}
class CheckTargetHelper;
class Controller2D;
class EnemyBomberAttack;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class HealthBarEnemyNew;

/// Everything an enemy is whatever way it moves: health with its floating bar, damage intake with
/// hit and blood effects, the freeze, burn and shock effects with their timers, the detection delay
/// with its warning icon and the optional rush at the hero, the death endings, and the reactions to
/// the game manager's broadcasts. Subclasses move it and dispatch its attacks through the virtual
/// operations; on its own it stands where it is placed (a target for practice and tests).
///
/// Facing is the yaw: 0 degrees faces right, 180 faces left.
class Enemy : public platform::Behaviour,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock,
              public IHasHealth {
public:
    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    /// Seconds of the burrow-up entry before the enemy may act.
    float spawnDelay = 1.0f;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    /// Looked up on the first frame when not set.
    platform::Ref<platform::AnimatorComponent> anim;
    /// Maximum health.
    int health = 100;
    /// Downward acceleration, units/s^2 (0 for flyers).
    float gravity = 35.0f;
    /// Units/s.
    float walkSpeed = 3.0f;
    float runSpeed = 5.0f;
    /// Upward speed of the jump-up entry, units/s.
    float jumpShowUpForce = 10.0f;
    bool onlyMoveWhenGrounded = false;
    /// Seconds between detection and the chase.
    float delayAttackWhenDetectPlayer = 0.5f;
    /// Looked up on the first frame.
    platform::Ref<CheckTargetHelper> checkTarget;
    /// World units beyond which a detected hero is lost.
    float dismissPlayerDistance = 10.0f;
    /// Seconds of standing idle after which a detected hero is lost.
    float dismissPlayerWhenStandSecond = 5.0f;
    float countingStanding = 0.0f;
    bool isPlayerDetected = false;
    /// Shown during the detection delay.
    platform::Ref<platform::SceneObject> warningIconDetectPlayer;
    /// Where water and air enemies steer to, from the hero.
    platform::Vec2 chasingOffset{1.2f, 1.0f};
    // Attack modules on the enemy's own scene object; the subclass looks them up.
    platform::Ref<EnemyRangeAttack> rangeAttack;
    platform::Ref<EnemyMeleeAttack> meleeAttack;
    platform::Ref<EnemyBomberAttack> bomberAttack;
    platform::Ref<EnemyThrowAttack> throwAttack;
    platform::Ref<EnemyCallMinion> callMinion;
    /// Units/s.
    float rushIntoPlayerSpeed = 10.0f;
    /// Unit vector, fixed when the rush starts.
    platform::Vec2 rushIntoPlayerDirection;
    platform::LayerMask waterLayer;
    /// World height a water enemy may not rise above.
    float waterLimitUp = 0.0f;
    /// Seconds of the stun after a hit.
    float sockingTime = 0.5f;
    bool canBeFallDown = false;
    platform::TemplateRef dieFX;
    platform::TemplateRef hitFX;
    platform::TemplateRef bloodPuddleFX;
    /// Blast effects of blow-up deaths; may be empty.
    std::vector<platform::TemplateRef> explosionFX;
    /// Scatter of hit effects around the hit point, world units.
    platform::Vec2 randomHitPoint{0.2f, 0.2f};
    /// Scatter of blood effects around the enemy, world units.
    platform::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    /// Seconds before turning at a patrol end, wall or edge.
    float waitingTurn = 0.5f;
    /// World units left and right of the start position.
    float patrolLimitLeft = 2.0f;
    float patrolLimitRight = 3.0f;
    bool isWaiting = false;
    float waitingTime = 0.0f;
    /// World x limits of the patrol, fixed on the first frame.
    float _patrolLimitLeft = 0.0f;
    float _patrolLimitRight = 0.0f;
    /// Factor on the velocity while the parachute is open.
    float parachuteSpeedPercent = 0.2f;
    platform::Ref<platform::SceneObject> parachuteObj;
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
    /// At most one at a time.
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    /// Where the health bar floats, from the enemy's position.
    platform::Vec2 healthBarOffset{0.0f, 1.5f};
    bool canBeFreeze = true;
    /// The freeze lasts one second less than this.
    float timeFreeze = 5.0f;
    platform::TemplateRef dieFrozenFX;
    bool canBeBurn = true;
    /// The burn lasts one second less than this.
    float timeBurn = 2.0f;
    float damageBurningPerFrame = 0.0f;
    bool canBeShock = true;
    /// Seconds.
    float timeShocking = 2.0f;
    float damageShockingPerFrame = 0.0f;
    // One clip of each is played at random.
    std::vector<platform::AudioClipRef> soundDetectPlayer;
    std::vector<platform::AudioClipRef> soundHit;
    std::vector<platform::AudioClipRef> soundDie;
    std::vector<platform::AudioClipRef> soundDieBlow;
    std::vector<platform::AudioClipRef> soundSpawn;
    platform::AudioClipRef soundRushToPlayerAttack;
    /// Set to `health` on the first frame.
    int currentHealth = 0;
    /// Where the last hit landed.
    platform::Vec2 hitPos;
    /// Force of the last hit.
    platform::Vec2 knockBackForce;
    /// Takes part in the game; set when enabled.
    bool isPlaying = false;
    bool isDead = false;
    [[nodiscard]] int CurrentHealth() const override { return currentHealth; }
    [[nodiscard]] bool IsDead() const override { return isDead; }
    /// Created on the first frame from the "HealthBar" resource.
    platform::Ref<HealthBarEnemyNew> healthBar;
    /// The shaking behaviour of the object ("ShakingHelper"), if it has one: shakes while shocked.
    platform::Ref<platform::Behaviour> shakingHelper;
    /// Current target speed, units/s; `walkSpeed` from the first frame.
    float moveSpeed = 0.0f;
    bool allowLookAtPlayer = false;
    platform::Ref<Controller2D> controller;
    /// Units/s.
    platform::Vec3 velocity;
    float velocityXSmoothing = 0.0f;
    /// Points added to the run's score when the enemy dies.
    int scoreRewarded = 0;

    static void Describe(platform::TypeInfo<Enemy>& type);

    /// Facing by yaw: true while the rotation's vertical-axis component is zero.
    [[nodiscard]] bool isFacingRight() const;

    // Engage and disengage; subclasses extend them.
    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    /// Opens or closes the parachute; the grounded AI draws and steers it.
    virtual void Parachute(bool openParachute);
    /// A hit that did not kill.
    virtual void Hit();
    virtual void KnockBack(platform::Vec2 force);
    virtual void Die();
    /// Damage intake: forwards as a plain hit at the enemy's own position.
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    virtual void TakeDamage(float damage, platform::Vec2 force, platform::SceneObject* instigator,
                            platform::Vec2 hitPosition, BulletFeature bulletType);
    virtual void EatingPlayer();

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Freeze(platform::SceneObject* instigator) override;
    void Burning(float damage, platform::SceneObject* instigator) override;
    void Shoking(float damage, platform::SceneObject* instigator) override;
    void UnFreeze();
    void BurnOut();
    void UnShock();

    // Helpers for subclasses and attack modules.
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect);
    // Keys, not strings: a literal name is hashed while compiling, and several are set every frame.
    void AnimSetTrigger(platform::AnimKey name);
    void AnimSetBool(platform::AnimKey name, bool value);
    void AnimSetFloat(platform::AnimKey name, float value);
    /// Scheduled by name at the end of the burrow-up entry.
    void FinishSpawning();
    /// For animation events.
    void LookAtPlayer();
    /// Per-frame damage of burns and shocks; stops at death.
    void CheckDamagePerFrame(float damage);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    platform::Sequence DelayBeforeChasePlayer(float delay);
    platform::Sequence UnFreezeCo();
    platform::Sequence BurnOutCo();
    platform::Sequence UnShockCo();
    /// Turns around by yaw (0 <-> 180 degrees).
    void Flip();

private:
    void ShowWarningIcon(bool show) const;
    void UpdateHealthBar() const;
    /// One pooled copy of `source` at `at`, or nothing when the template is not set.
    void PlaceEffect(const platform::TemplateRef& source, platform::Vec2 at) const;
    /// Puts the enemy's own animation controller back to running after a freeze.
    void Thaw();
    void GiveScore() const;
    void DestroyNow();

    platform::SequenceHandle m_detect;
    platform::SequenceHandle m_unFreeze;
    platform::SequenceHandle m_burnOut;
    platform::SequenceHandle m_unShock;
};
