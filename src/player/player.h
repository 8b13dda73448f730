#pragma once

#include <vector>

#include "game/interfaces.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

namespace platform {
class AnimatorComponent;
class AudioSource;
class BoxCollider;
class SpriteRenderer;
class TrailEffect;
class Transform;
}  // namespace platform

class Controller2D;
class MeleeAttack;
class RangeAttack;

/// How a dodge meets enemies: passing over them untouchable on the "IgnoreAll" layer, or keeping
/// the hero's layer and its vulnerability.
enum class DoggeType { OverObject = 0, HitObject = 1 };

/// Whether death zones spare the hero while it is invincible.
enum class GodObstacles { Through = 0, GetKill = 1 };

/// How invincibility shows: the hero blinks, or a display elsewhere shows it.
enum class GodType { Blinking = 0, FX = 1 };

/// The hero. Intents (`MoveLeft`, `Jump`, `Dogge`, ...) come from the input and the keyboard every
/// frame; the velocity is integrated in the every-frame hook and applied through the collision
/// controller late in the frame, after which the hero moves the camera itself so the view never
/// lags the body. Speeds are world units per second, times are seconds of game time.
///
/// Implementation by concern: player_movement.cpp (frame order, running, gravity, landing),
/// player_jump.cpp, player_walls.cpp, player_dodge.cpp, player_input.cpp (keyboard),
/// player_anim.cpp, player_health.cpp, player_attack.cpp, player_describe.cpp.
class Player final : public platform::Behaviour, public ICanTakeDamage, public IListener {
public:
    // --- Movement ------------------------------------------------------------------------------
    /// The body's centre; the dodge damage box is centred on it.
    platform::Ref<platform::SceneObject> centerPoint;
    float moveSpeed = 3.0f;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3.0f;
    float minJumpHeight = 1.0f;
    float timeToJumpApex = 0.4f;
    /// Jumps available from a ground jump, the ground jump included.
    int numberOfJumpMax = 1;
    int numberOfJumpLeft = 1;
    platform::TemplateRef JumpEffect;
    platform::TemplateRef landingFX;
    bool wallSlideJumpUp = false;
    /// Wall-jump velocities; x points away from the wall.
    platform::Vec2 wallJumpClimb{7.5f, 16.0f};
    platform::Vec2 wallJumpOff{8.5f, 7.0f};
    platform::Vec2 wallLeap{18.0f, 17.0f};
    platform::LayerMask wallLayer;
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0.0f;
    platform::Ref<platform::SceneObject> checkWallUp;
    platform::Ref<platform::SceneObject> checkWallDown;
    bool wallSliding = false;
    /// Side of the wall contact: -1 left, +1 right, 0 none.
    int wallDirX = 0;
    bool fb_useFallingDown = true;
    float fd_TimeToActive = 1.0f;
    float fd_timeIdle = 1.0f;
    platform::AudioClipRef fb_sound;
    float fd_timeCounter = 0.0f;
    /// [0] ground and wall jumps, [1] air jumps.
    std::vector<platform::AudioClipRef> jumpSound;
    float jumpSoundVolume = 0.5f;
    platform::AudioClipRef landSound;
    float landSoundVolume = 0.5f;
    platform::AudioClipRef wallSlideSound;
    float wallSlideSoundVolume = 0.5f;
    bool isPlayedLandSound = false;
    bool allowSlideWall = false;
    /// Created on the first frame: the looping wall-slide source.
    platform::Ref<platform::AudioSource> soundFx;
    /// Computed on the first frame from the jump height and time to apex.
    float gravity = 0.0f;
    float maxJumpVelocity = 0.0f;
    float minJumpVelocity = 0.0f;
    /// Units/s; z stays 0.
    platform::Vec3 velocity;
    float velocityXSmoothing = 0.0f;
    bool isFacingRight = true;
    /// Movement intent: x in {-1, 0, +1}, y -1 while holding down.
    platform::Vec2 input;
    /// Runner levels: always run right.
    bool forceRunning = false;
    bool isDead = false;
    platform::Ref<Controller2D> controller;
    platform::Ref<platform::AnimatorComponent> anim;
    bool isPlaying = false;
    /// Read by other behaviours; nothing in the hero sets it.
    bool isFinish = false;
    platform::Ref<platform::TrailEffect> ghostSprite;
    bool forceStannding = false;
    bool allowCheckWall = true;
    bool firstContactWall = true;
    bool allowGrapNextWall = false;
    bool isFrozen = false;
    platform::SequenceHandle ForceStandingCoDo;
    bool useDoggeGhostFX = true;
    bool unlimitedDogge = true;
    bool doggeCanMakeDamage = true;
    int doggeDamage = 100;
    float checkDoggeTargetHeight = 1.0f;
    platform::LayerMask doggeTargetLayer;
    float speedDogge = 20.0f;
    float timeDogge = 0.25f;
    /// Energy per second of dodging when not unlimited.
    float doggeConsume = 10.0f;
    platform::AudioClipRef soundDogge;
    bool playEarthQuakeOnHitDogge = true;
    /// Screen shake of dodge hits and of the stagger.
    float _eqTime = 0.1f;
    float _eqSpeed = 60.0f;
    float _eqSize = 1.0f;
    float doggePowerBar = 100.0f;
    bool isDogging = false;
    platform::Vec2 doggeDirection;
    DoggeType doggeType = DoggeType::OverObject;
    float lastPosX = 0.0f;

    // --- Health and power-ups ------------------------------------------------------------------
    bool GodMode = false;
    int maxHealth = 3;
    int Health = 3;
    platform::TemplateRef HurtEffect;
    platform::TemplateRef respawnFX;
    /// Blinking (invulnerable) time after a hit.
    float rateGetDmg = 0.5f;
    bool isBlinking = false;
    /// Horizontal speed of the push of a killing hit.
    float knockbackForce = 10.0f;
    platform::AudioClipRef respawnSound;
    std::vector<platform::AudioClipRef> hurtSound;
    float hurtSoundVolume = 0.5f;
    std::vector<platform::AudioClipRef> deadSound;
    float deadSoundVolume = 0.5f;
    platform::Ref<platform::SpriteRenderer> imageCharacterSprite;
    platform::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1.0f};
    GodObstacles godObstacles = GodObstacles::Through;
    /// Least time between two counter-hits while invincible.
    float godDamageRate = 0.5f;
    float lastGodDamage = 0.0f;
    platform::AudioClipRef godSoundKeep;
    /// Created on the first frame: loops `godSoundKeep`, silent outside god mode.
    platform::Ref<platform::AudioSource> godAudioSource;
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7.0f;
    int godmodeDamage = 50;
    /// Running-speed factor of speed boosts.
    float mulSpeedc = 1.0f;
    float XXspeed = 0.0f;
    float XXtime = 0.0f;

    // --- Attacks -------------------------------------------------------------------------------
    std::vector<platform::AudioClipRef> meleeVocalSound;
    float meleeVocalSoundVolume = 0.8f;
    std::vector<platform::AudioClipRef> rangeVocalSound;
    float rangeVocalSoundVolume = 0.8f;
    bool allowMeleeAttack = false;
    bool allowRangeAttack = false;
    platform::Ref<::RangeAttack> rangeAttack;
    bool isHoldNormalBullet = false;
    platform::Ref<::MeleeAttack> meleeAttack;

    static void Describe(platform::TypeInfo<Player>& type);

    /// On the ground after the latest move.
    [[nodiscard]] bool isGrounded() const;

    // --- Movement intents (ignored while not playing, except the stops) -------------------------
    void MoveLeft();
    void MoveRight();
    void StopMove();
    /// Holding down: stops running and lets the controller drop through one-way platforms.
    void FallDown();
    void Jump();
    /// Releasing jump early: cuts the jump to the short height.
    void JumpOff();
    /// Starts a dodge; the argument is not used.
    void Dogge(bool isDoublePress);
    void StopDogge();
    void HoldingNormalBullet(bool holdNormal);

    // --- Other operations ----------------------------------------------------------------------
    /// Turns around; not while sliding on a wall or forced to stand.
    void Flip();
    /// No running, jumping or turning for `delay` seconds (a new call replaces a running one).
    void ForceStanding(float delay);
    void PausePlayer(bool pause);
    /// A frozen hero skips all per-frame work and its animation holds.
    void Frozen(bool is_enable);
    /// Springs (`springPush`) always push and restore the air jumps; damage pushes are ignored
    /// while blinking or invincible.
    void SetForce(platform::Vec2 force, bool springPush);
    void AddForce(platform::Vec2 force);
    /// Re-enables wall checks; run by timers after wall jumps, dodges and letting go.
    void AllowCheckWall();
    /// The hard-landing stagger.
    void DoIdleAndShake();
    void CheckWall();
    void CheckBelow();
    void CheckBlock();
    void HandleInput();
    void HandleAnimation();

    // --- Health, death and power-ups -----------------------------------------------------------
    void TakeDamage(int damage, platform::Vec2 force, platform::SceneObject* instigator,
                    platform::Vec3 hitPoint) override;
    void GiveHealth(int hearthToGive, platform::SceneObject* instigator);
    void Kill();
    /// Puts the hero back at `pos` (world units) alive, playing and blinking.
    void RespawnAt(platform::Vec2 pos);
    void GameFinish();
    void InitGodmode();
    void SpeedBoost(float Xspeed, float time, bool allowEffect);
    void Teleport(platform::SceneObject* newPos, float timer);
    void SetTripleDarts();
    void ResetAnimation();

    // --- Attacks -------------------------------------------------------------------------------
    void MeleeAttack();
    void RangeAttack(bool power);

    // --- Game events ---------------------------------------------------------------------------
    void IPlay() override;
    void ISuccess() override;
    void IGameOver() override;

    // Contacts with pickups, checkpoints and dead zones.
    void OnTriggerBegin(platform::Collider& other) override;
    void OnTriggerPersist(platform::Collider& other) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    // Late-frame steps (player_movement.cpp, player_dodge.cpp).
    /// False when the dodge ended this frame and the frame stops here.
    bool DodgeMotion(float dt);
    void DodgeDamage();
    void ApplyLayer();
    void LevelBounds();
    void ContactResults(float dt);
    void PlayLanding();
    [[nodiscard]] platform::Vec3 Position() const;
    [[nodiscard]] platform::BoxCollider* Box() const;
    /// Wall probe from one of the two probe points.
    [[nodiscard]] bool ProbeWall(const platform::Ref<platform::SceneObject>& origin) const;
    void PlaySlideSound(bool play);
    void SpawnEffect(const platform::TemplateRef& effect) const;

    platform::Sequence ForceStandingCo(float delay);
    platform::Sequence BlinkingCo(float time);
    platform::Sequence GodmodeCo();
    platform::Sequence SpeedBoostCo(bool allowEffect);
    platform::Sequence TeleportCo(platform::Ref<platform::SceneObject> newPos, float timer);
    void SetGhost(bool on) const;
    /// The animation controller, or null (every parameter call is then skipped).
    [[nodiscard]] platform::AnimatorComponent* Anim() const;
    void SetSpriteColor(platform::Color color) const;

    platform::Ref<platform::BoxCollider> m_box;
};
