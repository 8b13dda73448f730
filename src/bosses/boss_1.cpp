/*
 * Drives a boss from its entrance through walking, melee and damage to its death. Play starts
 * PlayCo, which sets up a health bar, runs the optional entrance, and then lets the boss walk and
 * starts its attack order. OnUpdate decides on target, melee and velocity each frame, and
 * OnLateUpdate turns that velocity into movement. Attacks are sequences that hold a busy flag
 * while they run; those flags stop walking, block automatic melee and tell the attack order when
 * to continue. TakeDamage ends it all by stopping every sequence and pending call, resetting the
 * state and starting the death path.
 */
#include "bosses/boss_1.h"

#include <cmath>
#include <functional>

#include "audio/sound_manager.h"
#include "bosses/boss1_attack_order.h"
#include "bosses/boss_healthbar.h"
#include "enemies/check_target_helper.h"
#include "enemies/enemy_spawn_item.h"
#include "enemies/health_bar_enemy_new.h"
#include "game/game_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/data/resources.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_effect.h"
#include "platform/services/screen_shake.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "player/controller_2d.h"
#include "player/controller_input.h"
#include "player/player.h"
#include "ui/menu_manager.h"

// The operation names "FinishMeleeAttack", "makehurtsoundgapfalse" and "DisableBoss" are also the
// strings passed to Invoke further down, so renaming one means changing both places.
void BOSS_1::Describe(platform::TypeInfo<BOSS_1>& type) {
    type.Field("bossname", &BOSS_1::bossname)
        .Field("is_showup", &BOSS_1::is_showup)
        .Field("playOnStart", &BOSS_1::playOnStart)
        .Field("Wait_for_dead_animation", &BOSS_1::Wait_for_dead_animation)
        .Field("walksound", &BOSS_1::walksound)
        .Field("bossType", &BOSS_1::bossType, {"BOSS", "SUPER_ENEMY"})
        .Field("bossIcon", &BOSS_1::bossIcon)
        .Field("deadBehavior", &BOSS_1::deadBehavior, {"FinishLevel", "None"})
        .Field("speed", &BOSS_1::speed)
        .Field("health", &BOSS_1::health)
        .Field("healthBarOffset", &BOSS_1::healthBarOffset)
        .Field("gravity", &BOSS_1::gravity)
        .Field("_eqTime", &BOSS_1::_eqTime)
        .Field("_eqSpeed", &BOSS_1::_eqSpeed)
        .Field("_eqSize", &BOSS_1::_eqSize)
        .Field("centerPoint", &BOSS_1::centerPoint)
        .Field("deadFX", &BOSS_1::deadFX)
        .Field("showupSound", &BOSS_1::showupSound)
        .Field("attackSound", &BOSS_1::attackSound)
        .Field("attackSound2", &BOSS_1::attackSound2)
        .Field("deadSound", &BOSS_1::deadSound)
        .Field("hurtSound", &BOSS_1::hurtSound)
        .Field("JumpattackSound", &BOSS_1::JumpattackSound)
        .Field("blinking", &BOSS_1::blinking)
        .Field("characterImage", &BOSS_1::characterImage)
        .Field("MeleeAttack_sound", &BOSS_1::MeleeAttack_sound)
        .Field("punchType", &BOSS_1::punchType, {"Auto", "OnlySpeedAttack", "None"})
        .Field("MA_rate", &BOSS_1::MA_rate)
        .Field("meleeDamageZone", &BOSS_1::meleeDamageZone)
        .Field("givePlayerDamage", &BOSS_1::givePlayerDamage)
        .Field("MeleePoint", &BOSS_1::MeleePoint)
        .Field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger)
        .Field("animflyMeleeAttackTrigger", &BOSS_1::animflyMeleeAttackTrigger)
        .Field("disappearSound", &BOSS_1::disappearSound)
        .Field("disappearPointGroup", &BOSS_1::disappearPointGroup)
        .Field("useTrack", &BOSS_1::useTrack)
        .Field("ts_timeToLive", &BOSS_1::ts_timeToLive)
        .Field("Stone", &BOSS_1::Stone)
        .Field("attackPoint", &BOSS_1::attackPoint)
        .Field("speadBullet", &BOSS_1::speadBullet)
        .Field("throwSound", &BOSS_1::throwSound)
        .Field("speedAttackSound", &BOSS_1::speedAttackSound)
        .Field("speedAttackTime", &BOSS_1::speedAttackTime)
        .Field("Speed", &BOSS_1::Speed)
        .Field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX)
        .Field("ghostSprite", &BOSS_1::ghostSprite)
        .Field("useWaveAnimation", &BOSS_1::useWaveAnimation)
        .Field("SuperAttackBullet", &BOSS_1::SuperAttackBullet)
        .Field("delayPerAttack", &BOSS_1::delayPerAttack)
        .Field("attackTimes", &BOSS_1::attackTimes)
        .Field("superAttackSound", &BOSS_1::superAttackSound)
        .Field("numberBulletFA", &BOSS_1::numberBulletFA)
        .Field("delayFA", &BOSS_1::delayFA)
        .Field("speedFA", &BOSS_1::speedFA)
        .Field("spaceFA", &BOSS_1::spaceFA)
        .Field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA)
        .Field("soundBPrepareFA", &BOSS_1::soundBPrepareFA)
        .Field("soundAttackFA", &BOSS_1::soundAttackFA)
        .Field("fallingAttackBullet", &BOSS_1::fallingAttackBullet)
        .Field("layerGround", &BOSS_1::layerGround)
        .Field("flyPointGroup", &BOSS_1::flyPointGroup)
        .Field("fly_speed", &BOSS_1::fly_speed)
        .Field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack)
        .Field("flyAttackSpeed", &BOSS_1::flyAttackSpeed)
        .Field("flyingAttackDamage", &BOSS_1::flyingAttackDamage)
        .Field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX)
        .Field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX)
        .Field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare)
        .Field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion)
        .Field("airAttackSound", &BOSS_1::airAttackSound)
        .Field("spreadBullet", &BOSS_1::spreadBullet)
        .Field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound)
        .Field("TA_Trigger", &BOSS_1::TA_Trigger)
        .Field("TA_twoDirection", &BOSS_1::TA_twoDirection)
        .Field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet)
        .Field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed)
        .Field("TA_Tornado", &BOSS_1::TA_Tornado)
        .Field("TA_sound", &BOSS_1::TA_sound)
        .Field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado)
        .Field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado)
        .Field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX)
        .Field("speed_of_stars", &BOSS_1::speed_of_stars)
        .Field("BA_bullet", &BOSS_1::BA_bullet)
        .Field("BA_startPoint", &BOSS_1::BA_startPoint)
        .Field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed)
        .Field("BA_soundBegin", &BOSS_1::BA_soundBegin)
        .Field("BA_soundEnd", &BOSS_1::BA_soundEnd)
        .Op("Play", &BOSS_1::Play)
        .Op("IPlay", &BOSS_1::IPlay)
        .Op("IGameOver", &BOSS_1::IGameOver)
        .Op("LookAtPlayer", &BOSS_1::LookAtPlayer)
        .Op("Flip", &BOSS_1::Flip)
        .Op("SetMoving", &BOSS_1::SetMoving)
        .Op("MeleeAttack", &BOSS_1::MeleeAttack)
        .Op("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack)
        .Op("FinishMeleeAttack", &BOSS_1::FinishMeleeAttack)
        .Op("disablecolliderandmakerigidbodystatic", &BOSS_1::disablecolliderandmakerigidbodystatic)
        .Op("makehurtsoundgapfalse", &BOSS_1::makehurtsoundgapfalse)
        .Op("DisableBoss", &BOSS_1::DisableBoss)
        .Op("AnimThrowAttack", &BOSS_1::AnimThrowAttack)
        .Op("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack)
        .Op("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack)
        .Op("AnimBoomerang", &BOSS_1::AnimBoomerang)
        .Op("makeattackfalse", &BOSS_1::makeattackfalse)
        .Op("PLayEvilFogSound", &BOSS_1::PLayEvilFogSound)
        .Op("PLayBoss3Attack1Sound", &BOSS_1::PLayBoss3Attack1Sound)
        .Op("PLayBoss3Attack2Sound", &BOSS_1::PLayBoss3Attack2Sound)
        .Op("PLayJumpSwordSound", &BOSS_1::PLayJumpSwordSound)
        .Op("PLayJumpSwordAttackSound", &BOSS_1::PLayJumpSwordAttackSound)
        .Op("Boss7SwordattackSound1", &BOSS_1::Boss7SwordattackSound1)
        .Op("Boss7SwordattackSound2", &BOSS_1::Boss7SwordattackSound2)
        .Op("Boss7DieSoundhurt", &BOSS_1::Boss7DieSoundhurt)
        .Op("Boss7DieSound1", &BOSS_1::Boss7DieSound1)
        .Op("Boss7DieSound2", &BOSS_1::Boss7DieSound2)
        .Op("Boss7DieSound3", &BOSS_1::Boss7DieSound3)
        .Op("Boss4DropSound", &BOSS_1::Boss4DropSound)
        .Op("Boss4WingSound", &BOSS_1::Boss4WingSound)
        .Op("Boss4SwordattackSound", &BOSS_1::Boss4SwordattackSound)
        .Op("Boss4rotateattackSound", &BOSS_1::Boss4rotateattackSound)
        .Op("Boss4SpecialattackSound", &BOSS_1::Boss4SpecialattackSound)
        .Op("Boss4dissapearSound", &BOSS_1::Boss4dissapearSound)
        .Op("Boss6DropSound", &BOSS_1::Boss6DropSound)
        .Op("Boss6fadeout", &BOSS_1::Boss6fadeout)
        .Op("Boss6attackSound", &BOSS_1::Boss6attackSound)
        .Op("Boss6attackcloseSound", &BOSS_1::Boss6attackcloseSound)
        .Op("Boss6impactSound", &BOSS_1::Boss6impactSound)
        .Op("Boss6dissapearSound", &BOSS_1::Boss6dissapearSound)
        .Op("DisappearShowAction", &BOSS_1::DisappearShowAction)
        .Op("ThrowStoneCoAction", &BOSS_1::ThrowStoneCoAction)
        .Op("SpeedAttackCoAction", &BOSS_1::SpeedAttackCoAction)
        .Op("SuperAttackCoAction", &BOSS_1::SuperAttackCoAction)
        .Op("FallingObjectAttackCoAction", &BOSS_1::FallingObjectAttackCoAction)
        .Op("TORNADOAttackCoAction", &BOSS_1::TORNADOAttackCoAction)
        .Op("BoomerangAttackCoAction", &BOSS_1::BoomerangAttackCoAction);
}

// --- Helpers ------------------------------------------------------------------------------------

bool BOSS_1::Playing() const {
    // Without a game manager the game counts as not playing, and OnUpdate then holds the boss
    // still.
    const GameManager* manager = GameManager::Instance.Get();
    return manager && manager->State == GameState::Playing;
}

// Null while there is no manager or no player, so callers have to check the result.
platform::SceneObject* BOSS_1::HeroObject() const {
    const GameManager* manager = GameManager::Instance.Get();
    ::Player* hero = manager ? manager->Player() : nullptr;
    return hero ? &hero->Object() : nullptr;
}

// An unset point falls back to the boss's own position, so a boss without a MeleePoint strikes
// around its centre.
platform::Vec3 BOSS_1::PointOf(const platform::Ref<platform::SceneObject>& point) const {
    return point ? point->GetTransform().Position() : GetTransform().Position();
}

// Like the two setters below, does nothing without an animator, so attack code can fire triggers
// unconditionally.
void BOSS_1::AnimSetTrigger(const std::string& name) const {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger(platform::AnimKey(name.c_str()));
}

void BOSS_1::AnimSetBool(const std::string& name, bool value) const {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetBool(platform::AnimKey(name.c_str()), value);
}

void BOSS_1::AnimSetFloat(const std::string& name, float value) const {
    if (platform::AnimatorComponent* a = anim.Get()) a->SetFloat(platform::AnimKey(name.c_str()), value);
}

void BOSS_1::SetGhost(bool on) const {
    if (platform::TrailEffect* trail = ghostSprite.Get()) trail->allowGhost = on;
}

// Gathers the world positions of all descendants of `group`, depth first, and then detaches the
// group. An unset group gives an empty list. Positions are copied once, so moving a marker later
// has no effect on the result.
std::vector<platform::Vec3> BOSS_1::CollectPoints(const platform::Ref<platform::SceneObject>& group) {
    std::vector<platform::Vec3> points;
    platform::SceneObject* root = group.Get();
    if (!root) return points;
    const platform::Vec3 own = root->GetTransform().Position();
    // A std::function because the lambda calls itself, which it could not do through an `auto`
    // variable.
    const std::function<void(platform::SceneObject&)> walk = [&](platform::SceneObject& o) {
        for (platform::SceneObject* child : o.Children()) {
            const platform::Vec3 p = child->GetTransform().Position();
            // A descendant lying exactly on the root is not taken as a point: with the root at (0,
            // 0, 0), children at (0, 0, 0) and (2, 1, 0) give only (2, 1, 0). Its own children are
            // still visited.
            if (!(p.x == own.x && p.y == own.y && p.z == own.z)) points.push_back(p);
            walk(*child);
        }
    };
    walk(*root);
    // Freed from its parent, the group no longer moves along with it.
    root->SetParent(nullptr, true);
    return points;
}

// --- Life ---------------------------------------------------------------------------------------

void BOSS_1::OnFirstFrame() {
    controller = GetComponent<Controller2D>();
    // References that are already set are kept; only empty ones are searched for on the object or
    // its children.
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (!anim) anim = GetComponentInChildren<platform::AnimatorComponent>();
    if (!ghostSprite) ghostSprite = GetComponentInChildren<platform::TrailEffect>(true);
    SetGhost(false);
    // Searched in the whole scene, so the order component may sit on another object. Without one
    // the boss still walks and melees, but PlayCo starts no attack cycle.
    boss1AttackOrder = GetScene().FindObjectOfType<Boss1AttackOrder>();
    // Unset: the body is the sprite on the boss's own object.
    if (!characterImage) characterImage = GetComponent<platform::SpriteRenderer>();
    // Remembers the normal material once the image is known; the blink and the death path both
    // restore it from here.
    if (platform::SpriteRenderer* image = characterImage.Get()) objMat = image->material;
    // Taken from the actual rotation, because Flip only negates `_direction` and would keep a
    // wrong starting sign forever.
    _direction = isFacingRight() ? platform::Vec2{1.0f, 0.0f} : platform::Vec2{-1.0f, 0.0f};
    currentHealth = health;
    flyPoints = CollectPoints(flyPointGroup);
    disappearPoints = CollectPoints(disappearPointGroup);
}

// Only the first call has an effect, so several triggers may start the same boss. `isPlaying` also
// opens TakeDamage, which ignores hits until then.
void BOSS_1::Play() {
    if (isPlaying) return;
    isPlaying = true;
    StartSequence(PlayCo());
}

platform::Sequence BOSS_1::PlayCo() {
    if (bossType == BOSSTYPE::BOSS) {
        // The BOSS type uses the shared bar, set up with its icon and full health; the other type
        // gets its own copy of the "HealthBar" template, and TakeDamage updates whichever applies.
        if (BossHealthbar* bar = BossHealthbar::Instance.Get()) bar->Init(bossIcon, health);
    } else if (platform::Resources* resources = GetEngine().Service<platform::Resources>()) {
        if (platform::TemplateRef source = resources->LoadTemplate("HealthBar")) {
            const platform::Vec3 at{healthBarOffset.x, healthBarOffset.y, 0.0f};
            platform::SceneObject* copy = GetScene().Instantiate(*source, at);
            if (HealthBarEnemyNew* b =
                    copy ? copy->GetComponentInChildren<HealthBarEnemyNew>(true) : nullptr) {
                healthBar = b;
                b->Init(&Object(), at);
            }
        }
    }
    if (is_showup) {
        SoundManager::PlaySfx(showupSound);
        AnimSetTrigger("showup");
        // Walking and the attack order start only after this second, so the entrance is not cut
        // short by an attack. Damage already counts, as `isPlaying` was set before.
        co_await platform::WaitForSeconds{1.0f};
    }
    moving = true;
    if (Boss1AttackOrder* order = boss1AttackOrder.Get()) order->Play();
}

// Works in stages: leave early if the boss may not act, find the target and face it, start a melee
// if the hero is in reach, then compute the velocity that OnLateUpdate applies. `walk` carries the
// target stage's verdict to the last line.
void BOSS_1::OnUpdate() {
    AnimSetFloat("speed", std::fabs(velocity.x));
    // Walking at 2 or faster resets the counter, so boss4's next ordinary melee uses the flying
    // trigger again.
    if (bossname == "boss4" && std::fabs(velocity.x) >= 2.0f) boss4attackvalue = 0;

    const ::Player* hero = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
    // Speed attack and melee are deliberately absent from this list: a speed attack has to keep
    // moving and reach the melee test below. The early return also skips gravity, so velocity.y
    // keeps its last value.
    if (isDead || !Playing() || (hero && hero->isFinish) || disapearing || isSuperAttacking ||
        isFallingObjectAttack || isFlyingAttack || isTornadoAttacking || isBoomerangeAttacking) {
        velocity.x = 0.0f;
        // The super attack is the one attack here during which the boss keeps turning towards the
        // hero.
        if (isSuperAttacking) LookAtPlayer();
        return;
    }

    bool walk = true;
    if (moving) {
        // Switches the walking sound on once. Without a source the flag stays true and the test
        // repeats next frame.
        if (walkfirst) {
            if (platform::AudioSource* source = walksound.Get()) {
                source->SetEnabled(true);
                walkfirst = false;
            }
        }
        platform::SceneObject* found = nullptr;
        if (CheckTargetHelper* eyes = checkTargetHelper.Get()) found = eyes->CheckTarget(1);
        // No target, or no helper to look for one, clears `isPlayerInRange`, which also keeps the
        // attack order waiting before its next attack.
        if (!found) {
            isPlayerInRange = false;
            walk = false;
        } else {
            isPlayerInRange = true;
            const float heroX = found->GetTransform().Position().x;
            const float selfX = GetTransform().Position().x;
            const float dx = std::fabs(heroX - selfX);
            const bool heroGrounded = hero && hero->isGrounded();
            // Stops the boss when it is practically under or on the hero; otherwise it would
            // overshoot and flip back and forth. At a distance of 0.2 it stops for a hero in the
            // air but walks on towards one on the ground; at 0.1 or less it stops for both.
            if ((dx < 0.3f && !heroGrounded) || dx <= 0.1f) {
                walk = false;
            } else {
                if ((isFacingRight() && selfX > heroX) || (!isFacingRight() && selfX < heroX)) Flip();
                walk = true;
            }
        }
    }

    // The pause counts from the start of the last melee: with MA_rate 2 and a melee begun at 10
    // seconds, the next can begin after 12. PUNCHTYPE::None makes both conditions false, leaving
    // melee to the attack order or other callers.
    const bool autoMelee = !isMeleeAttacking &&
                           Time().Time() > static_cast<double>(ME_LastAttack + MA_rate) &&
                           punchType == PUNCHTYPE::Auto && !isDoingOtherAttacking();
    const bool speedMelee = punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed;
    if (autoMelee || speedMelee) {
        platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
        const platform::Vec3 at = PointOf(MeleePoint);
        const platform::LayerMask players =
            GameManager::Instance ? GameManager::Instance->playerLayer : platform::LayerMask{};
        // Only decides whether to start a swing. The damage comes from AnimMeleeAttack, which
        // tests the same circle again at the moment of the hit.
        if (physics && physics->OverlapCircle({at.x, at.y}, meleeDamageZone, players)) {
            MeleeAttack();
            // Holds the boss in place for a random 0.1 to 0.4 seconds after it starts the swing.
            StartIdleDelay(0.1f, 0.4f);
        }
    }

    const float dt = Time().DeltaTime();
    if (moving) {
        const bool grounded = controller && controller->collisions.below;
        // Eases towards the target speed instead of jumping to it: facing left with speed 3 and
        // mulSpeed 1, the target is -3. The longer smoothing time off the ground makes changes in
        // the air slower.
        velocity.x = platform::SmoothDamp(velocity.x, _direction.x * speed * mulSpeed, velocityXSmoothing,
                                          grounded ? 0.1f : 0.2f, dt);
    } else {
        velocity.x = 0.0f;
    }
    // Gravity builds up per second: gravity 20 with a frame of 0.02 seconds adds 0.4 of downward
    // speed. OnLateUpdate removes it again on contact.
    velocity.y -= gravity * dt;
    // Comes after the smoothing so that it has the last word; a target that is lost or too close
    // stops the boss at once rather than easing out.
    if (!walk || !moving) velocity.x = 0.0f;
}

// Applies the velocity from OnUpdate, unless the current state pins the body. A dead boss is not
// moved at all, so it does not fall either.
void BOSS_1::OnLateUpdate() {
    if (isDead) return;
    // Clears both axes, so a boss that was just hit hangs where it is until the blink ends.
    if (isFlyingAttack || isBlinking) velocity = {};
    bool still = false;
    // These bosses swing on the spot: Move is skipped while the flag is set, and the animation
    // plays without the body sliding.
    if ((bossname == "boss3" || bossname == "boss4") && isMeleeAttacking) still = true;
    if (bossname == "boss4" && isspecialmeleeattack) still = true;
    if (bossname == "boss6" && isMeleeAttacking) {
        still = true;
        // For boss6 the fall speed is dropped too, so gravity added during the swing does not turn
        // into a sudden drop afterwards.
        velocity.y = 0.0f;
    }
    Controller2D* c = controller.Get();
    // Move takes a distance, hence the frame time: velocity 3 over 0.02 seconds is 0.06 units.
    if (!still && c) c->Move(velocity * Time().DeltaTime(), false);
    // On floor or ceiling contact the vertical speed restarts from zero; without this, gravity
    // would keep growing while the boss stands.
    if (c && (c->collisions.above || c->collisions.below)) velocity.y = 0.0f;
}

// --- Facing and moving --------------------------------------------------------------------------

bool BOSS_1::isFacingRight() const {
    // The tolerance absorbs rounding in the rotation. Flip only writes a yaw of 0 or 180, so the
    // test has just these two cases to tell apart.
    return std::fabs(GetTransform().Rotation().y) < 1e-4f;
}

void BOSS_1::LookAtPlayer() {
    const platform::SceneObject* hero = HeroObject();
    if (!hero) return;
    const float heroX = hero->GetTransform().Position().x;
    const float selfX = GetTransform().Position().x;
    // Equal x positions match neither half, so the boss does not turn when directly in line with
    // the hero.
    if ((isFacingRight() && selfX > heroX) || (!isFacingRight() && selfX < heroX)) Flip();
}

// Changes direction and yaw together. Turning the boss any other way would leave `_direction`
// behind, and it would walk backwards.
void BOSS_1::Flip() {
    const bool right = isFacingRight();
    _direction = -_direction;
    platform::Vec3 euler = GetTransform().EulerAngles();
    euler.y = right ? 180.0f : 0.0f;
    GetTransform().SetEulerAngles(euler);
}

// Walking resumes only if the sequence reaches its end; when it is stopped in between, `moving`
// stays false.
platform::Sequence BOSS_1::IdleDelay(float min, float max) {
    moving = false;
    co_await platform::WaitForSeconds{GetRandom().Range(min, max)};
    moving = true;
}

void BOSS_1::StartIdleDelay(float min, float max) {
    StartSequence(IdleDelay(min, max));
}

void BOSS_1::SetMoving(bool /*move*/) {
    velocity.x = 0.0f;
}

// Leaves out `isMeleeAttacking` and `isAttackSpeed`; OnUpdate tests those two separately.
bool BOSS_1::isDoingOtherAttacking() const {
    return isFlyingAttack || isFallingObjectAttack || isSuperAttacking || disapearing || isTornadoAttacking ||
           isBoomerangeAttacking;
}

// --- Melee --------------------------------------------------------------------------------------

void BOSS_1::MeleeAttack() {
    // Starts a swing: raises the busy flag, picks trigger and length from `bossname` and the
    // special flag, and schedules FinishMeleeAttack. It deals no damage itself; that is
    // AnimMeleeAttack's part.
    isMeleeAttacking = true;
    ME_LastAttack = static_cast<float>(Time().Time());
    float finishAfter = 1.0f;
    bool sounds = true;
    if (bossname == "boss3") {
        sounds = false;
        // A special melee of boss3 sets no trigger here and just stays busy for one second.
        if (isspecialmeleeattack) {
            finishAfter = 1.0f;
        } else {
            AnimSetTrigger(animMeleeAttackTrigger);
            finishAfter = 2.0f;
        }
    } else if (bossname == "boss4") {
        sounds = false;
        if (isspecialmeleeattack) {
            AnimSetTrigger("specialattack");
            ++boss4attackvalue;
            // The special also raises the counter, so the ordinary melee after it takes the
            // grounded branch unless the boss has walked in between.
            finishAfter = 3.0f;
        } else if (boss4attackvalue > 0) {
            // The counter alternates boss4's swings. At 0 it uses the flying trigger, lasts one
            // second and counts to 1; the next melee finds 1 and uses the ordinary trigger for two
            // seconds, until OnUpdate resets the counter.
            AnimSetTrigger(animMeleeAttackTrigger);
            finishAfter = 2.0f;
        } else {
            AnimSetTrigger(animflyMeleeAttackTrigger);
            ++boss4attackvalue;
            finishAfter = 1.0f;
        }
    } else if (bossname == "boss6") {
        AnimSetTrigger(isspecialmeleeattack ? "specialattack" : animMeleeAttackTrigger);
        finishAfter = isspecialmeleeattack ? 6.0f : 3.4f;
    } else if (bossname == "boss7") {
        AnimSetTrigger(animMeleeAttackTrigger);
        finishAfter = 2.5f;
    } else {
        AnimSetTrigger(animMeleeAttackTrigger);
    }
    if (sounds) {
        // Plays every clip in the list together. Passing the list itself to PlaySfx would pick a
        // single random one.
        for (const platform::AudioClipRef& clip : MeleeAttack_sound)
            SoundManager::PlaySfx(clip);
    }
    // This call is what ends the melee. Until it fires, automatic melee is blocked and the attack
    // order waits, so `finishAfter` also sets the rhythm of the fight.
    Invoke("FinishMeleeAttack", finishAfter);
}

void BOSS_1::AnimMeleeAttack() {
    // The damaging moment of a swing. It hurts the hero only if a player-layer collider is inside
    // the circle right now, so a hero who left after the swing began is spared.
    platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene());
    if (!physics || !GameManager::Instance) return;
    const platform::Vec3 at = PointOf(MeleePoint);
    // A cast of zero length tests the circle where it stands, and unlike a plain overlap test it
    // returns the contact point that TakeDamage needs.
    const platform::RaycastHit hit = physics->CircleCast({at.x, at.y}, meleeDamageZone, {0.0f, 0.0f}, 0.0f,
                                                         GameManager::Instance->playerLayer);
    platform::Collider* collider = hit.collider.Get();
    if (!collider) return;
    if (::Player* hero = collider->GetComponent<::Player>())
        hero->TakeDamage(givePlayerDamage, {0.0f, 3.0f}, &Object(), {hit.point.x, hit.point.y, 0.0f});
}

// Both flags fall together: OnLateUpdate uses the special flag to hold boss4 still, so it must
// last as long as the melee.
void BOSS_1::FinishMeleeAttack() {
    isspecialmeleeattack = false;
    isMeleeAttacking = false;
}

// Switches off a single box collider, whereas death in TakeDamage disables all boxes and circles.
void BOSS_1::disablecolliderandmakerigidbodystatic() {
    if (platform::BoxCollider* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
}

// --- Damage, blink and death --------------------------------------------------------------------

void BOSS_1::TakeDamage(int damage, platform::Vec2 /*force*/, platform::SceneObject* /*instigator*/,
                        platform::Vec3 /*hitPoint*/) {
    // Hits are ignored before Play, after death, while the boss is vanishing and while it prepares
    // a flying attack. The death test also keeps a second hit from running the death path again.
    if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
    currentHealth -= damage;
    // Health is not clamped: 30 left and a hit of 40 gives -10, which counts as dead and is also
    // what the boss bar receives.
    isDead = currentHealth <= 0;
    if (bossType == BOSSTYPE::BOSS) {
        if (BossHealthbar* bar = BossHealthbar::Instance.Get()) bar->UpdateHealth(currentHealth);
    } else if (HealthBarEnemyNew* bar = healthBar.Get()) {
        // This bar takes a fraction: 150 of 200 gives 0.75. The casts matter, since integer
        // division would give 0 for anything below full health.
        bar->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    }

    if (!isDead) {
        // No hit trigger during a melee, so the swing's animation is not interrupted.
        if (!isMeleeAttacking) AnimSetTrigger("hit");
        StartSequence(BlinkEffecrCo());
        // Limits the hurt sound to one per second: hits at 0, 0.4 and 1.2 seconds sound at 0 and
        // 1.2. The blink above is not limited.
        if (!hurtsoundgap) {
            hurtsoundgap = true;
            Invoke("makehurtsoundgapfalse", 1.0f);
            SoundManager::PlaySfx(hurtSound, 1.0f);
        }
        return;
    }

    GetLog().Info("boss " + Object().Name() + " defeated");
    // Both calls must come before the death path below, which starts a sequence or an Invoke of
    // its own that they would otherwise cancel.
    StopAllSequences();
    CancelInvoke();
    disapearing = false;
    isAttackSpeed = false;
    isspecialmeleeattack = false;
    isSuperAttacking = false;
    isFallingObjectAttack = false;
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
    // The other busy flags belong to sequences that were just stopped: clear them too, so nothing
    // reads a dead boss as still attacking.
    isTornadoAttacking = false;
    isBoomerangeAttacking = false;
    isMeleeAttacking = false;
    isBlinking = false;
    mulSpeed = 1.0f;
    SetGhost(false);
    // The blink may have been stopped in its white phase, and it can no longer restore the
    // material itself.
    if (platform::SpriteRenderer* image = characterImage.Get()) image->material = objMat;
    DestroyBoomerang();

    AnimSetBool("isDead", true);
    // With every collider off, the body neither blocks the hero nor takes further hits while the
    // death animation plays.
    for (platform::BoxCollider* box : GetComponents<platform::BoxCollider>())
        box->SetEnabled(false);
    for (platform::CircleCollider* circle : GetComponents<platform::CircleCollider>())
        circle->SetEnabled(false);

    // Finishing the level leaves here, so the item drop and the delayed DisableBoss below belong
    // only to the other death behaviour. The death trigger and sound are repeated in `wiatfordead`
    // for this path.
    if (deadBehavior == DEAD_BEHAIVIOR::FinishLevel) {
        StartSequence(wiatfordead());
        return;
    }
    AnimSetTrigger("die");
    if (bossname != "boss7") SoundManager::PlaySfx(deadSound);
    Invoke("DisableBoss", 4.0f);
    if (EnemySpawnItem* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
}

platform::Sequence BOSS_1::BlinkEffecrCo() {
    // Flashes white in cycles of 0.4 seconds, half white and half normal. With `blinking` at 1 the
    // formula gives 2.5, cut to 2 cycles or 0.8 seconds; below 0.4 it gives none. For boss3 the
    // field is overwritten and one cycle is used.
    int n = 0;
    if (bossname == "boss3") {
        blinking = 0.5f;
        n = 1;
    } else {
        n = static_cast<int>(std::trunc(blinking * 0.5f / 0.2f));
    }
    // OnLateUpdate holds the boss in place for as long as this is set.
    isBlinking = true;
    for (int i = 0; i < n; ++i) {
        if (platform::SpriteRenderer* image = characterImage.Get()) image->material = whiteMaterial;
        co_await platform::WaitForSeconds{0.2f};
        if (platform::SpriteRenderer* image = characterImage.Get()) image->material = objMat;
        co_await platform::WaitForSeconds{0.2f};
    }
    if (platform::SpriteRenderer* image = characterImage.Get()) image->material = objMat;
    isBlinking = false;
}

platform::Sequence BOSS_1::wiatfordead() {
    // Plays the death before the level ends: three shakes half a second apart take 1.5 seconds,
    // then Wait_for_dead_animation follows. With that set to 2, BossDieBehavior begins 3.5 seconds
    // after the final hit.
    AnimSetTrigger("die");
    if (bossname != "boss7") SoundManager::PlaySfx(deadSound);
    for (int i = 0; i < 3; ++i) {
        platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
        co_await platform::WaitForSeconds{0.5f};
    }
    co_await platform::WaitForSeconds{Wait_for_dead_animation};
    StartSequence(BossDieBehavior());
}

platform::Sequence BOSS_1::BossDieBehavior() {
    // Quiets the scene before the finish: music muted, animator frozen in its last pose, player
    // input stopped and the controls and GUI turned off. The level finish follows 1.5 seconds
    // later.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
    if (platform::AnimatorComponent* a = anim.Get()) a->SetEnabled(false);
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove();
    if (MenuManager* menu = MenuManager::Instance.Get()) {
        menu->TurnController(false);
        menu->TurnGUI(false);
    }
    co_await platform::WaitForSeconds{1.0f};
    co_await platform::WaitForSeconds{0.5f};
    if (GameManager* manager = GameManager::Instance.Get()) manager->GameFinish(1);
    // Kept last, because this sequence runs on the very object it deactivates; the level finish
    // has to be reported first.
    Object().SetActive(false);
}

// Reached through Invoke one second after a hurt sound, and allows the next one.
void BOSS_1::makehurtsoundgapfalse() {
    hurtsoundgap = false;
}

// On the death path without a level finish this runs four seconds after the final hit; without a
// `deadFX` it has no effect.
void BOSS_1::DisableBoss() {
    if (deadFX) GetScene().Instantiate(*deadFX, GetTransform().Position());
}

// A boss with `playOnStart` off stays idle here and needs a direct call to Play.
void BOSS_1::IPlay() {
    if (playOnStart) Play();
}

// The boomerang is a separate scene object, so stopping the sequences alone would leave it behind.
void BOSS_1::IGameOver() {
    DestroyBoomerang();
    StopAllSequences();
}

void BOSS_1::DestroyBoomerang() {
    // The reference may be empty because no boomerang is in flight; resetting it makes a repeated
    // call harmless.
    if (platform::SceneObject* flying = _BA_bullet.Get()) GetScene().Destroy(*flying);
    _BA_bullet = nullptr;
}

// --- Sound cues ---------------------------------------------------------------------------------

void BOSS_1::PLayEvilFogSound() {
    // The cues from here on are registered as operations, so they can be called by name. Several
    // share one clip field, so changing a clip can alter more than one cue.
    SoundManager::PlaySfx(deadSound, 0.7f);
}
void BOSS_1::PLayBoss3Attack1Sound() {
    SoundManager::PlaySfx(attackSound);
}
void BOSS_1::PLayBoss3Attack2Sound() {
    SoundManager::PlaySfx(attackSound2);
}
void BOSS_1::PLayJumpSwordSound() {
    SoundManager::PlaySfx(JumpattackSound);
}
void BOSS_1::PLayJumpSwordAttackSound() {
    // The check is needed because front() on an empty vector is undefined. Only the first clip
    // plays here, while MeleeAttack plays the full list.
    if (!MeleeAttack_sound.empty()) SoundManager::PlaySfx(MeleeAttack_sound.front());
}
void BOSS_1::Boss7SwordattackSound1() {
    SoundManager::PlaySfx(attackSound);
}
void BOSS_1::Boss7SwordattackSound2() {
    SoundManager::PlaySfx(attackSound2);
}
// Goes straight to PlaySfx, so the one-second limit in TakeDamage does not apply.
void BOSS_1::Boss7DieSoundhurt() {
    SoundManager::PlaySfx(hurtSound);
}
// Both death paths skip `deadSound` for boss7, which leaves this cue to play it at its own moment.
void BOSS_1::Boss7DieSound1() {
    SoundManager::PlaySfx(deadSound);
}
// `JumpattackSound` also serves PLayJumpSwordSound and Boss4SpecialattackSound.
void BOSS_1::Boss7DieSound2() {
    SoundManager::PlaySfx(JumpattackSound);
}
void BOSS_1::Boss7DieSound3() {
    SoundManager::PlaySfx(disappearSound);
}
// Uses the boomerang's begin clip, as Boss6DropSound does; the end clip is likewise shared by
// Boss4WingSound and Boss6fadeout.
void BOSS_1::Boss4DropSound() {
    SoundManager::PlaySfx(BA_soundBegin);
}
void BOSS_1::Boss4WingSound() {
    SoundManager::PlaySfx(BA_soundEnd);
}
void BOSS_1::Boss4SwordattackSound() {
    SoundManager::PlaySfx(attackSound);
}
void BOSS_1::Boss4rotateattackSound() {
    SoundManager::PlaySfx(attackSound2);
}
void BOSS_1::Boss4SpecialattackSound() {
    SoundManager::PlaySfx(JumpattackSound);
}
void BOSS_1::Boss4dissapearSound() {
    SoundManager::PlaySfx(disappearSound);
}
void BOSS_1::Boss6DropSound() {
    SoundManager::PlaySfx(BA_soundBegin);
}
void BOSS_1::Boss6fadeout() {
    SoundManager::PlaySfx(BA_soundEnd);
}
void BOSS_1::Boss6attackSound() {
    SoundManager::PlaySfx(attackSound);
}
// Reuses the entrance clip, so a boss with `is_showup` set plays the same sound when it appears.
void BOSS_1::Boss6attackcloseSound() {
    SoundManager::PlaySfx(showupSound);
}
void BOSS_1::Boss6impactSound() {
    SoundManager::PlaySfx(attackSound2);
}
void BOSS_1::Boss6dissapearSound() {
    SoundManager::PlaySfx(disappearSound);
}
