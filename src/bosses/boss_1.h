#pragma once

#include <string>
#include <vector>

#include "bosses/boss_manager.h"
#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
class AudioSource;
class SpriteRenderer;
class TrailEffect;
}  // namespace platform
class Boss1AttackOrder;
class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;

/// The walking, sword-swinging main boss. It waits immune until its fight is started (by a
/// conversation or the level), then walks at the hero, strikes in melee when the hero is in reach,
/// and runs the special attacks its attack order picks. One class serves several bosses; `bossname`
/// switches the few per-boss differences in melee timing and two attack details.
///
/// Facing is the yaw: 0 degrees faces right, 180 faces left. Every attack raises a busy flag for its
/// duration; the attack order waits for it to drop.
class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener, public IHasHealth {
public:
    enum class BOSSTYPE { BOSS = 0, SUPER_ENEMY = 1 };
    enum class PUNCHTYPE { Auto = 0, OnlySpeedAttack = 1, None = 2 };
    enum class DEAD_BEHAIVIOR { FinishLevel = 0, None = 1 };

    // --- Core --------------------------------------------------------------------------------
    std::string bossname;
    bool is_showup = true;
    /// Starts the fight when the level starts playing, for an arena with no conversation to wake
    /// the boss.
    bool playOnStart = false;
    /// Seconds between the death shakes and the end of the level.
    float Wait_for_dead_animation = 0.0f;
    /// Looping walk sound on the boss; switched on the first time it walks.
    platform::Ref<platform::AudioSource> walksound;
    bool walkfirst = true;
    platform::Vec3 velocity;
    BOSSTYPE bossType = BOSSTYPE::BOSS;
    platform::SpriteRef bossIcon;
    DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
    float speed = 1.0f;
    int health = 500;
    int currentHealth = 0;
    [[nodiscard]] int CurrentHealth() const override { return currentHealth; }
    [[nodiscard]] bool IsDead() const override { return isDead; }
    platform::Vec2 healthBarOffset{0.0f, 1.5f};
    platform::Ref<HealthBarEnemyNew> healthBar;
    float gravity = 35.0f;
    float _eqTime = 0.3f;
    float _eqSpeed = 60.0f;
    float _eqSize = 1.5f;
    platform::Ref<platform::SceneObject> centerPoint;
    platform::TemplateRef deadFX;
    platform::AudioClipRef showupSound;
    platform::AudioClipRef attackSound;
    platform::AudioClipRef attackSound2;
    platform::AudioClipRef deadSound;
    platform::AudioClipRef hurtSound;
    platform::AudioClipRef JumpattackSound;
    bool hurtsoundgap = false;
    bool isDead = false;
    float velocityXSmoothing = 0.0f;
    platform::Ref<Boss1AttackOrder> boss1AttackOrder;
    platform::Ref<Controller2D> controller;
    platform::Ref<platform::AnimatorComponent> anim;
    bool moving = false;
    float mulSpeed = 1.0f;
    platform::Ref<CheckTargetHelper> checkTargetHelper;
    bool isPlaying = false;
    bool isPlayerInRange = false;
    platform::Vec2 _direction{1.0f, 0.0f};
    float blinking = 1.5f;
    bool isBlinking = false;
    platform::Material whiteMaterial = platform::Material::WhiteFlash();
    platform::Material objMat;
    std::vector<platform::AudioClipRef> MeleeAttack_sound;
    PUNCHTYPE punchType = PUNCHTYPE::Auto;
    bool isspecialmeleeattack = false;
    int boss4attackvalue = 0;
    float MA_rate = 2.0f;
    float meleeDamageZone = 0.5f;
    int givePlayerDamage = 30;
    platform::Ref<platform::SceneObject> MeleePoint;
    std::string animMeleeAttackTrigger = "meleeAttack";
    std::string animflyMeleeAttackTrigger = "flymeleeAttack";
    bool isMeleeAttacking = false;
    float ME_LastAttack = 0.0f;
    platform::Ref<platform::SpriteRenderer> characterImage;
    bool disapearing = false;

    // --- Disappear ---------------------------------------------------------------------------
    platform::AudioClipRef disappearSound;
    platform::Ref<platform::SceneObject> disappearPointGroup;
    std::vector<platform::Vec3> disappearPoints;

    // --- Throw stone -------------------------------------------------------------------------
    bool useTrack = false;
    float ts_timeToLive = 6.0f;
    platform::TemplateRef Stone;
    std::vector<platform::Ref<platform::SceneObject>> attackPoint;
    int speadBullet = 5;
    platform::AudioClipRef throwSound;

    // --- Speed attack ------------------------------------------------------------------------
    platform::AudioClipRef speedAttackSound;
    float speedAttackTime = 3.0f;
    float Speed = 5.0f;
    bool speedAttackUseGhostFX = true;
    platform::Ref<platform::TrailEffect> ghostSprite;
    bool isAttackSpeed = false;

    // --- Super attack ------------------------------------------------------------------------
    bool useWaveAnimation = true;
    platform::TemplateRef SuperAttackBullet;
    float delayPerAttack = 1.5f;
    int attackTimes = 5;
    platform::AudioClipRef superAttackSound;
    int superAttackCurrentBulletNumber = 0;
    bool isSuperAttacking = false;

    // --- Falling objects ---------------------------------------------------------------------
    int numberBulletFA = 4;
    float delayFA = 1.0f;
    float speedFA = 30.0f;
    float spaceFA = 2.0f;
    float distancePlayerHeadFA = 5.0f;
    platform::AudioClipRef soundBPrepareFA;
    platform::AudioClipRef soundAttackFA;
    bool isFallingObjectAttack = false;
    platform::TemplateRef fallingAttackBullet;
    platform::LayerMask layerGround;

    // --- Flying attack -----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> flyPointGroup;
    std::vector<platform::Vec3> flyPoints;
    float fly_speed = 3.0f;
    float waitingBeforeAttack = 1.0f;
    float flyAttackSpeed = 5.0f;
    int flyingAttackDamage = 30;
    platform::TemplateRef FlyingAttackBeginFX;
    platform::TemplateRef FlyingAttackEndFX;
    platform::AudioClipRef soundFlyingAttackPrepare;
    platform::AudioClipRef soundFlyingAttackExplosion;
    platform::AudioClipRef airAttackSound;
    bool isFlyingAttackPrepare = false;
    // `exceedinglimit` (the base's) is written every frame by the view keeper on this object.
    platform::TemplateRef spreadBullet;
    platform::AudioClipRef spreadBulletAttackSound;
    platform::Vec2 targetFlyingAttack;
    bool isFlyingAttack = false;

    // --- Tornado -----------------------------------------------------------------------------
    std::string TA_Trigger = "tornadoAttack";
    bool TA_twoDirection = true;
    int TA_damagePerBullet = 50;
    float TA_bulletSpeed = 5.0f;
    platform::TemplateRef TA_Tornado;
    platform::AudioClipRef TA_sound;
    int TA_numberOfTornado = 1;
    float TA_timneDelayTornado = 1.0f;
    bool TA_earthQuakeFX = true;
    bool isTornadoAttacking = false;
    bool TA_allowSpawn = false;

    // --- Boomerang ---------------------------------------------------------------------------
    float speed_of_stars = 6.0f;
    platform::TemplateRef BA_bullet;
    platform::Ref<platform::SceneObject> BA_startPoint;
    float BA_bulletSpeed = 3.0f;
    platform::AudioClipRef BA_soundBegin;
    platform::AudioClipRef BA_soundEnd;
    int soundvalue = 0;
    platform::Ref<platform::SceneObject> _BA_bullet;
    bool isBoomerangeAttacking = false;
    bool allowThrowObject = false;

    static void Describe(platform::TypeInfo<BOSS_1>& type);

    void Play() override;
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;

    void IPlay() override;
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    [[nodiscard]] bool isFacingRight() const;
    void LookAtPlayer();
    void Flip();
    platform::Sequence IdleDelay(float min, float max);
    void SetMoving(bool move);
    [[nodiscard]] bool isDoingOtherAttacking() const;
    void MeleeAttack();

    // Animation events and named delayed calls.
    void AnimMeleeAttack();
    void FinishMeleeAttack();
    void disablecolliderandmakerigidbodystatic();
    void makehurtsoundgapfalse();
    void DisableBoss();
    void AnimThrowAttack();
    void AnimSpreadAttack();
    void AnimTornatoAttack();
    void AnimBoomerang();
    void makeattackfalse();

    // Sound cues called by the animations.
    void PLayEvilFogSound();
    void PLayBoss3Attack1Sound();
    void PLayBoss3Attack2Sound();
    void PLayJumpSwordSound();
    void PLayJumpSwordAttackSound();
    void Boss7SwordattackSound1();
    void Boss7SwordattackSound2();
    void Boss7DieSoundhurt();
    void Boss7DieSound1();
    void Boss7DieSound2();
    void Boss7DieSound3();
    void Boss4DropSound();
    void Boss4WingSound();
    void Boss4SwordattackSound();
    void Boss4rotateattackSound();
    void Boss4SpecialattackSound();
    void Boss4dissapearSound();
    void Boss6DropSound();
    void Boss6fadeout();
    void Boss6attackSound();
    void Boss6attackcloseSound();
    void Boss6impactSound();
    void Boss6dissapearSound();

    // Attack entry points.
    void DisappearShowAction();
    void ThrowStoneCoAction();
    void SpeedAttackCoAction();
    void SuperAttackCoAction();
    void FallingObjectAttackCoAction();
    void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
    void TORNADOAttackCoAction();
    void BoomerangAttackCoAction();

    // The attack sequences (the attack order starts most of them directly).
    platform::Sequence DisappearShowCo();
    platform::Sequence ThrowStoneCo();
    platform::Sequence SpeedAttackCo();
    platform::Sequence SuperAttackCo();
    platform::Sequence FallingObjectAttackCo();
    platform::Sequence FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
    platform::Sequence TORNADOAttackCo();
    platform::Sequence BoomerangAttackCo();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    platform::Sequence PlayCo();
    platform::Sequence BlinkEffecrCo();
    platform::Sequence wiatfordead();
    platform::Sequence BossDieBehavior();
    void SetGhost(bool on) const;
    void AnimSetTrigger(const std::string& name) const;
    void AnimSetBool(const std::string& name, bool value) const;
    void AnimSetFloat(const std::string& name, float value) const;
    /// The hero's scene object when a hero plays, else null.
    [[nodiscard]] platform::SceneObject* HeroObject() const;
    [[nodiscard]] platform::Vec3 PointOf(const platform::Ref<platform::SceneObject>& point) const;
    /// The world positions below `group` (not at the group's own place); the group is then
    /// detached so the points stay put while the boss moves.
    std::vector<platform::Vec3> CollectPoints(const platform::Ref<platform::SceneObject>& group);
    void StartIdleDelay(float min, float max);
    /// The boomerang object in flight, if any, is destroyed.
    void DestroyBoomerang();
    [[nodiscard]] bool Playing() const;
};
