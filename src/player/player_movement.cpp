// The hero's frame: intents and velocity every frame, the move and what it touched late in the
// frame.
#include <cmath>
#include <type_traits>

#include "audio/custom_sound_manger.h"
#include "audio/sound_manager.h"
#include "camera/camera_follow.h"
#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/level_map_type.h"
#include "level/block.h"
#include "level/broken_treasure.h"
#include "platform/anim/animator_component.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/trail_effect.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/map_shapes.h"
#include "player/melee_attack.h"
#include "player/player.h"
#include "player/range_attack.h"

void Player::OnCreate() {
    controller = GetComponent<Controller2D>();
    m_box = GetComponent<platform::BoxCollider>();
    ghostSprite = GetComponent<platform::TrailEffect>();
    anim = GetComponent<platform::AnimatorComponent>();
    SetGhost(false);
}

void Player::OnFirstFrame() {
    if (platform::SceneObject* sounds = GetScene().Find("CustomSounds")) {
        if (CustomSoundManger* ambience = sounds->GetComponent<CustomSoundManger>())
            ambience->FirstFrameSetup();
    }
    // The camera is moved from OnLateUpdate through DoFollowPlayer, after the hero's own move, so
    // it follows the position of the current frame.
    if (CameraFollow* follow = CameraFollow::Instance.Get()) follow->manualControl = true;

    // Constant acceleration that reaches maxJumpHeight in timeToJumpApex, which must not be zero.
    // With a height of 4 and 0.4 s, gravity is -8 / 0.16 = -50 and the full jump speed is 50 * 0.4
    // = 20. A minimum height of 1 gives sqrt(2 * 50 * 1) = 10, the speed JumpOff cuts down to.
    gravity = -(2.0f * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    minJumpVelocity = std::sqrt(2.0f * std::fabs(gravity) * minJumpHeight);

    isFacingRight = GetTransform().LocalScale().x > 0.0f;
    Health = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    rangeAttack = GetComponent<::RangeAttack>();
    meleeAttack = GetComponent<::MeleeAttack>();

    // PlaySlideSound starts and stops this source, so it must not play on its own when added.
    auto& slide = Object().AddComponent<platform::AudioSource>();
    slide.loop = true;
    slide.playOnEnable = false;
    slide.clip = wallSlideSound;
    slide.volume = wallSlideSoundVolume;
    soundFx = &slide;
    auto& god = Object().AddComponent<platform::AudioSource>();
    god.loop = true;
    god.clip = godSoundKeep;
    god.volume = 0.0f;
    // Runs silently from the start; god mode only raises and lowers the volume.
    god.Play();
    godAudioSource = &god;
    lastPosX = Position().x;
}

bool Player::isGrounded() const {
    const Controller2D* c = controller.Get();
    // This is the contact of the last Move, so during OnUpdate it describes the end of the
    // previous frame.
    return c != nullptr && c->collisions.below;
}

platform::Vec3 Player::Position() const {
    return GetTransform().Position();
}

platform::BoxCollider* Player::Box() const {
    return m_box.Get();
}

void Player::SpawnEffect(const platform::TemplateRef& effect) const {
    if (effect) platform::EffectPool::Of(GetScene()).Take(effect, Position());
}

// Only prepares the frame: input first, then velocity from it. The position changes later, in
// OnLateUpdate. A frozen hero skips both, so not even gravity builds up.
void Player::OnUpdate() {
    if (isFrozen) return;
    const float dt = Time().DeltaTime();
    HandleInput();
    HandleAnimation();

    // forceRunning replaces the input with a steady run to the right, whatever keys are held.
    const float target = (forceRunning ? 1.0f : input.x) * moveSpeed * mulSpeedc;
    velocity.x = platform::SmoothDamp(velocity.x, target, velocityXSmoothing,
                                      isGrounded() ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    // Added on the ground as well; ContactResults sets the vertical speed back to zero after the
    // move, so it does not pile up while standing.
    velocity.y += gravity * dt;

    PlayLanding();
    ApplyLayer();
    if (const Controller2D* c = controller.Get(); c && c->collisions.above) CheckBlock();

    if (isHoldNormalBullet) {
        const DefaultValue* defaults = DefaultValue::Instance.Get();
        // Asked for every frame while the key is held; the nextFire check in RangeAttack::Fire
        // spaces out the throws.
        if (defaults && defaults->normalBulletType == DefaultValue::NormalBulletType::HoldShooting)
            RangeAttack(false);
    }
}

void Player::PlayLanding() {
    if (!isGrounded()) {
        isPlayedLandSound = false;
        return;
    }
    // The flag is cleared only in the air, so sound and effect come once per landing, not on every
    // grounded frame.
    if (isPlayedLandSound) return;
    isPlayedLandSound = true;
    SoundManager::PlaySfx(landSound, landSoundVolume);
    SpawnEffect(landingFX);
}

void Player::ApplyLayer() {
    if (GodMode || isBlinking || !isPlaying) {
        // Nothing adds the layer back: enemy bodies stop blocking the hero for good.
        if (Controller2D* c = controller.Get()) {
            const int enemies = GetEngine().GetLayers().NameToLayer("Enemies");
            // The sign check matters: a missing layer name gives a negative index, and shifting by
            // that is undefined.
            if (enemies >= 0) c->collisionMask.value &= ~(1u << enemies);
        }
        return;
    }
    // A HitObject dodge keeps the layer it has, while another dodge moves to "IgnoreAll" until a
    // later frame after it ends puts "Player" back.
    if (isDogging && doggeType == DoggeType::HitObject) return;
    const int layer = GetEngine().GetLayers().NameToLayer(isDogging ? "IgnoreAll" : "Player");
    if (layer >= 0 && Object().Layer() != layer) Object().SetLayer(layer);
}

// The order matters. CheckWall and LevelBounds trim the velocity using the contacts of the
// previous move, Move then applies it, and ContactResults reads the fresh contacts. Resetting the
// vertical speed before the move would throw away this frame's gravity or jump.
void Player::OnLateUpdate() {
    if (isFrozen) return;
    const float dt = Time().DeltaTime();
    Controller2D* c = controller.Get();
    if (!c) return;

    if (isDogging && !DodgeMotion(dt)) return;
    if (!isDead) {
        CheckWall();
        if (wallSliding && !isDogging) velocity.x = 0.0f;
    }
    LevelBounds();
    // Repeated each frame because OnUpdate may have built up speed again while the hero is forced
    // to stand.
    if (forceStannding) velocity.x = 0.0f;
    if (const CameraFollow* follow = CameraFollow::Instance.Get();
        follow && c->raycastOrigins.bottomLeft.y < follow->_min.y) {
        if (GameManager* manager = GameManager::Instance.Get()) manager->GameOver(false);
        GetLog().Info("bottomLeft . y  ");
    }

    platform::Vec3 displacement = velocity * dt;
    c->Move(displacement, isDogging ? doggeDirection : input, false);
    // A dead hero is still moved, but the camera stays where it was.
    if (!isDead) {
        if (CameraFollow* follow = CameraFollow::Instance.Get()) follow->DoFollowPlayer();
    }
    ContactResults(dt);
    if (isDogging && doggeCanMakeDamage) DodgeDamage();
    lastPosX = Position().x;
}

void Player::LevelBounds() {
    const CameraFollow* follow = CameraFollow::Instance.Get();
    const Controller2D* c = controller.Get();
    if (!follow || !c) return;
    // Only speed that points out of the level is cancelled, so a hero already past the edge can
    // walk back in.
    if ((c->raycastOrigins.bottomLeft.x < follow->_min.x && velocity.x < 0.0f) ||
        (c->raycastOrigins.bottomRight.x > follow->_max.x && velocity.x > 0.0f))
        velocity.x = 0.0f;
}

// OnLateUpdate has already checked the controller; a new caller must do the same, as it is used
// here without a test.
void Player::ContactResults(float dt) {
    const Controller2D* c = controller.Get();
    // After a bump against a ceiling the hero starts to fall at once instead of hanging there
    // until gravity has used up the jump speed.
    if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
    if (c->collisions.below) {
        timeToWallUnstick = 0.0f;
        // Jump refills the count when it leaves the ground. A hero that walks off a ledge keeps 0,
        // so the next press makes it -1 and gives no air jump.
        numberOfJumpLeft = 0;
        allowGrapNextWall = false;
        allowCheckWall = true;
        firstContactWall = true;
        CheckBelow();
        // The timer is tested before it is cleared, so one long fall sets this off once. With a
        // limit of 1 s, a fall of 1.2 s triggers it and one of 0.8 s does not.
        if (fd_timeCounter >= fd_TimeToActive) DoIdleAndShake();
        fd_timeCounter = 0.0f;
    } else if (fb_useFallingDown) {
        // Only an unbroken fall counts: rising, sliding on a wall or dodging starts the timer
        // again from zero.
        if (velocity.y < 0.0f && !wallSliding && !isDogging) {
            fd_timeCounter += dt;
        } else {
            fd_timeCounter = 0.0f;
        }
    }
}

// --- Intents --------------------------------------------------------------------------------------

void Player::MoveLeft() {
    if (!isPlaying) return;
    input = {-1.0f, 0.0f};
    if (isFacingRight) Flip();
}

void Player::MoveRight() {
    if (!isPlaying) return;
    input = {1.0f, 0.0f};
    if (!isFacingRight) Flip();
}

void Player::StopMove() {
    input = {};
}

void Player::FallDown() {
    // OnUpdate uses only input.x, so this stops the run; the downward part takes effect through
    // Controller2D::Move, which receives the whole vector.
    input = {0.0f, -1.0f};
}

void Player::Flip() {
    // A sliding hero must keep facing the wall, so callers that leave one clear wallSliding first.
    // The sign of the scale is the facing, and ReleaseDarts reads it for the throw direction.
    if (wallSliding || forceStannding) return;
    platform::Transform& t = GetTransform();
    platform::Vec3 s = t.LocalScale();
    s.x = -s.x;
    t.SetLocalScale(s);
    isFacingRight = s.x > 0.0f;
}

void Player::ForceStanding(float delay) {
    // Without this the timer of an earlier call would end a later, longer stand too soon.
    if (ForceStandingCoDo) StopSequence(ForceStandingCoDo);
    ForceStandingCoDo = StartSequence(ForceStandingCo(delay));
}

platform::Sequence Player::ForceStandingCo(float delay) {
    input.x = 0.0f;
    velocity.x = 0.0f;
    // While this is set, Jump and Flip refuse and OnLateUpdate keeps the horizontal speed at zero.
    forceStannding = true;
    co_await platform::WaitForSeconds{delay};
    forceStannding = false;
}

// Blocks control only: gravity and movement go on. Frozen is the one that halts the hero in place.
void Player::PausePlayer(bool pause) {
    isPlaying = !pause;
    input = {};
}

void Player::Frozen(bool is_enable) {
    input = {};
    velocity = {};
    isFrozen = is_enable;
    if (platform::AnimatorComponent* a = Anim()) a->SetEnabled(!is_enable);
}

void Player::SetForce(platform::Vec2 force, bool springPush) {
    // A spring works even on a protected hero. It clears the fall time, so the drop before it does
    // not count towards a hard landing, and refills the jumps: with a maximum of 2, one air jump
    // is left.
    if (springPush) {
        fd_timeCounter = 0.0f;
        numberOfJumpLeft = numberOfJumpMax;
    } else if (isBlinking || GodMode) {
        return;
    }
    velocity = {force.x, force.y, 0.0f};
}

void Player::AddForce(platform::Vec2 force) {
    velocity.x += force.x;
    velocity.y += force.y;
}

void Player::DoIdleAndShake() {
    GetLog().Info("sitdonwcall");
    if (platform::AnimatorComponent* a = Anim()) a->SetTrigger("sitDown");
    SoundManager::PlaySfx(fb_sound);
    platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
    ForceStanding(fd_timeIdle);
}

void Player::CheckBlock() {
    const platform::BoxCollider* box = Box();
    if (!box) return;
    const platform::Rect b = box->Bounds();
    const int platformLayer = GetEngine().GetLayers().NameToLayer("Platform");
    if (platformLayer < 0) return;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    // Rays from the middle and both corners of the head, so a block that covers only one corner is
    // still found.
    const platform::Vec2 origins[] = {{b.Center().x, b.max.y}, {b.min.x, b.max.y}, {b.max.x, b.max.y}};
    for (const platform::Vec2& origin : origins) {
        const platform::RaycastHit hit =
            world.Raycast(origin, {0.0f, 1.0f}, 0.5f, platform::LayerMask::Of(platformLayer));
        const platform::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        if (Block* block = collider->GetComponent<Block>()) block->BoxHit();
        if (BrokenTreasure* box2 = collider->GetComponent<BrokenTreasure>()) box2->BoxHit();
    }
}

void Player::CheckBelow() {
    const Controller2D* c = controller.Get();
    if (!c) return;
    const platform::Collider* ground = c->collisions.ClosestHit.collider.Get();
    if (!ground) return;
    // What GetComponent<IStandOnEvent> finds: the first live behaviour that is one.
    static_assert(!std::is_base_of_v<IStandOnEvent, platform::BoxCollider> &&
                  !std::is_base_of_v<IStandOnEvent, platform::PolygonCollider> &&
                  !std::is_base_of_v<IStandOnEvent, platform::EdgeCollider>);
    IStandOnEvent* standOn = nullptr;
    (void)ground->Object().AnyBehaviour([&standOn](platform::Behaviour& b) {
        // Map shapes are passed over before the cast. The static_assert stops the build if one of
        // those collider types ever becomes an IStandOnEvent, which this skip could then hide.
        if (IsMapShape(b)) return false;
        standOn = dynamic_cast<IStandOnEvent*>(&b);
        return standOn != nullptr;
    });
    // ContactResults gets here on every grounded frame, so the event repeats while the hero stands
    // on the object.
    if (standOn) standOn->StandOnEvent(&Object());
}

// --- Game events ----------------------------------------------------------------------------------

void Player::IPlay() {
    isPlaying = true;
    // Only runner maps switch on the automatic run; ISuccess switches it off again.
    if (const LevelMapType* map = LevelMapType::Instance.Get();
        map && map->controllerType == CONTROLLER::RUNNER)
        forceRunning = true;
}

void Player::ISuccess() {
    forceRunning = false;
}

void Player::IGameOver() {
    Kill();
}
