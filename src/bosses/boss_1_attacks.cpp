// The special attacks of the main boss: each is a timed sequence on the boss that raises its busy
// flag for as long as it runs; projectiles that must leave with the animation wait for its event.

#include <cmath>

#include "audio/sound_manager.h"
#include "bosses/boss_1.h"
#include "bosses/boss_projectiles.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/trail_effect.h"
#include "platform/services/effect_pool.h"
#include "platform/services/screen_shake.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "player/player.h"

namespace {

/// Straight toward `target` by at most `step`, z := 0.
platform::Vec3 StepToward(platform::Vec3 from, platform::Vec2 target, float step) {
    // MoveTowards stops at the target instead of passing it, so a long frame cannot overshoot and
    // swing back.
    const platform::Vec2 next = platform::MoveTowards(platform::Vec2{from.x, from.y}, target, step);
    return {next.x, next.y, 0.0f};
}

// Depth is left out: the flights compare only x and y, so a difference in z cannot keep their
// loops running.
float Distance2D(platform::Vec3 a, platform::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// --- Entry points -------------------------------------------------------------------------------

void BOSS_1::DisappearShowAction() {
    StartSequence(DisappearShowCo());
}
void BOSS_1::ThrowStoneCoAction() {
    StartSequence(ThrowStoneCo());
}
void BOSS_1::SuperAttackCoAction() {
    StartSequence(SuperAttackCo());
}
void BOSS_1::FallingObjectAttackCoAction() {
    StartSequence(FallingObjectAttackCo());
}
void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
    StartSequence(FlyingAttackCo(throwStone, throwSpreadBullet));
}
void BOSS_1::BoomerangAttackCoAction() {
    StartSequence(BoomerangAttackCo());
}

// --- Disappear ----------------------------------------------------------------------------------

platform::Sequence BOSS_1::DisappearShowCo() {
    // The flag stays up for two seconds: one before the jump to the new place and one after it.
    // With no points collected the boss stays where it is, but sounds and timing are the same.
    disapearing = true;
    SoundManager::PlaySfx(disappearSound);
    co_await platform::WaitForSeconds{1.0f};
    if (!disappearPoints.empty()) {
        // The draw has to stay below size(), so this relies on the upper bound of the integer
        // Range being exclusive.
        const platform::Vec3 to = disappearPoints[static_cast<std::size_t>(
            GetRandom().Range(0, static_cast<int>(disappearPoints.size())))];
        GetTransform().SetPosition(to);
    }
    SoundManager::PlaySfx(disappearSound);
    co_await platform::WaitForSeconds{1.0f};
    disapearing = false;
}

// --- Throw stone --------------------------------------------------------------------------------

platform::Sequence BOSS_1::ThrowStoneCo() {
    // This only starts the animation and the idle delay. The stones are created by AnimThrowAttack
    // when the animation calls it, and no attack flag is raised here.
    SoundManager::PlaySfx(throwSound);
    AnimSetTrigger("Throw");
    if (bossname == "boss7")
        StartIdleDelay(2.0f, 2.0f);
    else
        StartIdleDelay(0.2f, 1.0f);
    // This wait is the only suspension in the body, and a function needs a coroutine keyword to be
    // a coroutine returning a Sequence. Keep one if the body changes.
    co_await platform::NextFrame{};
}

void BOSS_1::AnimThrowAttack() {
    // The animation may still deliver its event after the boss has died, so death is checked here
    // as well.
    if (isDead || !Stone) return;
    // The smaller number wins: speadBullet 5 with three attack points throws three stones, and no
    // index runs past the list.
    const int count = std::min(speadBullet, static_cast<int>(attackPoint.size()));
    for (int i = 0; i < count; ++i) {
        platform::Vec3 at = PointOf(attackPoint[static_cast<std::size_t>(i)]);
        // Tracking stones are stacked half a unit apart: the first leaves at its point, the third
        // 1.0 above its own.
        if (useTrack) at.y += 0.5f * static_cast<float>(i);
        platform::SceneObject* stone = GetScene().Instantiate(*Stone, at);
        if (!stone) continue;
        // The first argument fans the stones around zero by integer division: speadBullet 5 gives
        // 2, 1, 0, -1, -2, while 4 gives 2, 1, 0, -1.
        if (ChasingStone* chasing = stone->GetComponentInChildren<ChasingStone>(true))
            chasing->Init(static_cast<float>(speadBullet / 2 - i), 0.0f, useTrack);
        GetScene().Destroy(*stone, ts_timeToLive);
    }
}

// --- Speed attack -------------------------------------------------------------------------------

void BOSS_1::SpeedAttackCoAction() {
    // This flag and the boss3 trigger are set only on this path. Code that starts SpeedAttackCo
    // directly gets the speed-up without either.
    isspecialmeleeattack = true;
    if (bossname == "boss3") AnimSetTrigger("meleeAttack1");
    StartSequence(SpeedAttackCo());
}

platform::Sequence BOSS_1::SpeedAttackCo() {
    SoundManager::PlaySfx(speedAttackSound);
    isAttackSpeed = true;
    // Speed is the multiplier for the length of the attack. Afterwards mulSpeed goes back to 1,
    // not to the value it held before.
    mulSpeed = Speed;
    if (speedAttackUseGhostFX) SetGhost(true);
    co_await platform::WaitForSeconds{speedAttackTime};
    mulSpeed = 1.0f;
    isAttackSpeed = false;
    // Switched off without asking speedAttackUseGhostFX, so the trail also ends if that option
    // changed during the attack.
    SetGhost(false);
}

// --- Super attack -------------------------------------------------------------------------------

platform::Sequence BOSS_1::SuperAttackCo() {
    superAttackCurrentBulletNumber = 0;
    isSuperAttacking = true;
    // Playing() is tested only between shots, so a fight that ends during a delay still waits that
    // delay out before the flag drops. With 5 shots and a delay of 1.5, shots leave at 0, 1.5, 3,
    // 4.5 and 6 seconds and the flag drops at 7.5.
    while (superAttackCurrentBulletNumber < attackTimes && Playing()) {
        if (SuperAttackBullet) GetScene().Instantiate(*SuperAttackBullet, GetTransform().Position());
        if (useWaveAnimation) AnimSetTrigger("SuperAttack");
        SoundManager::PlaySfx(superAttackSound);
        co_await platform::WaitForSeconds{delayPerAttack};
        ++superAttackCurrentBulletNumber;
    }
    isSuperAttacking = false;
}

// --- Falling objects ----------------------------------------------------------------------------

platform::Sequence BOSS_1::FallingObjectAttackCo() {
    isFallingObjectAttack = true;
    float h = distancePlayerHeadFA;
    platform::SceneObject* hero = HeroObject();
    // Without a hero the row is placed above the boss itself.
    const platform::Vec3 heroAt = hero ? hero->GetTransform().Position() : GetTransform().Position();
    if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene())) {
        // The ray starts one unit above the hero's position and looks up to 100 units for a
        // ceiling.
        const platform::RaycastHit ceiling =
            physics->Raycast({heroAt.x, heroAt.y + 1.0f}, {0.0f, 1.0f}, 100.0f, layerGround);
        if (ceiling.collider) {
            const float above = ceiling.point.y - heroAt.y;
            // The row must start below a low ceiling. With a wanted height of 5, a ceiling 4 above
            // the hero gives 3.4; one at 5.3 leaves 5 unchanged.
            if (above < distancePlayerHeadFA) h = above - 0.6f;
        }
    }
    if (fallingAttackBullet) {
        platform::SceneObject* row =
            GetScene().Instantiate(*fallingAttackBullet, {heroAt.x, heroAt.y + h, heroAt.z});
        if (FallingProjectileBullet* falling =
                row ? row->GetComponentInChildren<FallingProjectileBullet>(true) : nullptr)
            falling->Init(numberBulletFA, delayFA, speedFA, spaceFA);
    }
    AnimSetTrigger("fallingAttack");
    SoundManager::PlaySfx(soundBPrepareFA);
    // The second animation starts 0.1 seconds before the delay handed to the row runs out: at 0.9
    // for a delayFA of 1. The flag then drops one second later, at 1.9.
    co_await platform::WaitForSeconds{delayFA - 0.1f};
    AnimSetTrigger("fallingAttackB");
    SoundManager::PlaySfx(soundAttackFA);
    co_await platform::WaitForSeconds{1.0f};
    isFallingObjectAttack = false;
}

// --- Flying attack ------------------------------------------------------------------------------

platform::Sequence BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
    isFlyingAttack = true;
    // The boss's own position is the fallback, so without fly points the distance is zero and the
    // flight loop is skipped.
    platform::Vec2 point{GetTransform().Position().x, GetTransform().Position().y};
    if (!flyPoints.empty()) {
        const platform::Vec3 p =
            flyPoints[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(flyPoints.size())))];
        point = {p.x, p.y};
    }
    AnimSetBool("isFlying", true);

    // A point the view keeper does not let the boss reach (outside the view) would hold the boss
    // hovering for good, and the attack order with it: the flight also ends where it stops gaining.
    float lastDistance = INFINITY;
    for (float d = Distance2D(GetTransform().Position(), point); d > 0.1f && d < lastDistance - 1e-4f;
         d = Distance2D(GetTransform().Position(), point)) {
        // The distance is measured again after the frame wait, so a correction made to the boss's
        // position in between counts as lost progress. The starting INFINITY lets the first step
        // through.
        lastDistance = d;
        LookAtPlayer();
        GetTransform().SetPosition(
            StepToward(GetTransform().Position(), point, fly_speed * Time().DeltaTime()));
        co_await platform::NextFrame{};
    }

    bool dive = false;
    // The spread shot wins if both arguments are true. The dive belongs to the last branch alone,
    // so it needs both to be false.
    if (throwSpreadBullet) {
        co_await platform::WaitForSeconds{3.0f};
        LookAtPlayer();
        AnimSetTrigger("SkillSpread");
        co_await platform::WaitForSeconds{GetRandom().Range(0.5f, 1.0f)};
    } else if (throwStone) {
        co_await platform::WaitForSeconds{GetRandom().Range(0.5f, 2.0f)};
        LookAtPlayer();
        // The throw runs as its own sequence and is not awaited. The random wait after it is what
        // keeps the boss in the air while the animation plays.
        StartSequence(ThrowStoneCo());
        co_await platform::WaitForSeconds{GetRandom().Range(0.5f, 1.0f)};
    } else {
        isFlyingAttackPrepare = true;
        if (bossname == "Boss2") SoundManager::PlaySfx(attackSound);
        SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.5f);
        if (FlyingAttackBeginFX) GetScene().Instantiate(*FlyingAttackBeginFX, PointOf(centerPoint));
        co_await platform::WaitForSeconds{waitingBeforeAttack};
        dive = true;
    }

    // The hero is looked up only now because the waits above take seconds, in which he may have
    // gone or stopped playing. In that case the dive is skipped and the closing steps still run.
    const ::Player* heroNow = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
    if (dive && heroNow && heroNow->isPlaying) {
        LookAtPlayer();
        const platform::Vec3 from = PointOf(centerPoint);
        const platform::Vec3 heroCentre = heroNow->centerPoint
                                              ? heroNow->centerPoint->GetTransform().Position()
                                              : heroNow->GetTransform().Position();
        // The target is fixed once, before the dive, so the hero can move out of its path.
        targetFlyingAttack = {heroCentre.x, heroCentre.y};
        if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene())) {
            platform::Vec2 dir{heroCentre.x - from.x, heroCentre.y - from.y};
            const float length = dir.Length();
            // Guards the division below: when both centres coincide there is no direction, and the
            // hero's centre stays the target.
            if (length > 0.00001f) {
                dir = dir * (1.0f / length);
                const platform::RaycastHit ground =
                    physics->Raycast({from.x, from.y}, dir, 100.0f, GameManager::Instance->groundLayer);
                // The dive goes to the first ground on the line through the hero, which may lie
                // before or behind him. If the ray meets none within 100 units, it ends at his
                // centre.
                if (ground.collider) targetFlyingAttack = ground.point;
            }
        }
        SoundManager::PlaySfx(airAttackSound, 0.5f);
        AnimSetBool("isFlyingAttack", true);
        float lastDive = INFINITY;
        for (float d = Distance2D(GetTransform().Position(), targetFlyingAttack);
             d > 0.1f && d < lastDive - 1e-4f;
             d = Distance2D(GetTransform().Position(), targetFlyingAttack)) {
            lastDive = d;
            GetTransform().SetPosition(StepToward(GetTransform().Position(), targetFlyingAttack,
                                                  flyAttackSpeed * Time().DeltaTime()));
            // Leaving the loop here ends only the movement; the explosion and its damage check
            // still follow.
            if (exceedinglimit) break;
            co_await platform::NextFrame{};
        }
        if (FlyingAttackEndFX) GetScene().Instantiate(*FlyingAttackEndFX, GetTransform().Position());
        SoundManager::PlaySfx(soundFlyingAttackExplosion);
        if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Of(GetScene())) {
            const platform::Vec3 c = PointOf(centerPoint);
            // With no direction and no distance the cast is an overlap test: it finds a player
            // collider within one unit of the centre point.
            const platform::RaycastHit hit =
                physics->CircleCast({c.x, c.y}, 1.0f, {0.0f, 0.0f}, 0.0f, GameManager::Instance->playerLayer);
            if (platform::Collider* collider = hit.collider.Get()) {
                if (::Player* hero = collider->GetComponent<::Player>())
                    hero->TakeDamage(flyingAttackDamage, {0.0f, 3.0f}, &Object(),
                                     {hit.point.x, hit.point.y, 0.0f});
            }
        }
    }

    // All three branches end here, so the flags and animator states are cleared whether or not a
    // dive took place.
    AnimSetBool("isFlying", false);
    AnimSetBool("isFlyingAttack", false);
    velocity = {};
    isFlyingAttack = false;
    isFlyingAttackPrepare = false;
}

void BOSS_1::AnimSpreadAttack() {
    SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
    if (!spreadBullet) return;
    if (platform::SceneObject* spread =
            platform::EffectPool::Of(GetScene())
                .Take(spreadBullet, GetTransform().Position(), platform::Quat::Identity(), false))
        spread->SetActive(true);
}

// --- Tornado ------------------------------------------------------------------------------------

void BOSS_1::TORNADOAttackCoAction() {
    // The sound belongs to this entry point; starting TORNADOAttackCo directly runs the attack
    // without it.
    SoundManager::PlaySfx(TA_sound);
    StartSequence(TORNADOAttackCo());
}

platform::Sequence BOSS_1::TORNADOAttackCo() {
    isTornadoAttacking = true;
    AnimSetTrigger(TA_Trigger);
    // Holds the tornadoes back until the animation calls AnimTornatoAttack.
    while (!TA_allowSpawn)
        co_await platform::NextFrame{};
    for (int i = 0; i < TA_numberOfTornado; ++i) {
        if (TA_Tornado) {
            const platform::Vec3 at = GetTransform().Position() + platform::Vec3{0.0f, 0.1f, 0.0f};
            platform::SceneObject* tornado = GetScene().Instantiate(*TA_Tornado, at);
            if (TornadoBullet* t = tornado ? tornado->GetComponentInChildren<TornadoBullet>(true) : nullptr)
                t->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
        }
        // The delay also follows the last tornado. With one tornado and a delay of 1, the flag
        // drops two seconds after the animation event; with two, after three.
        co_await platform::WaitForSeconds{TA_timneDelayTornado};
    }
    co_await platform::WaitForSeconds{1.0f};
    isTornadoAttacking = false;
    // Closed again so that the next run waits for its own event.
    TA_allowSpawn = false;
}

void BOSS_1::AnimTornatoAttack() {
    if (isDead) return;
    TA_allowSpawn = true;
    if (TA_earthQuakeFX) platform::ScreenShake(GetScene());
}

// --- Boomerang ----------------------------------------------------------------------------------

platform::Sequence BOSS_1::BoomerangAttackCo() {
    isBoomerangeAttacking = true;
    AnimSetBool("boomerangAttack", true);
    velocity.x = 0.0f;
    // Clears an event left over from an earlier animation, which would otherwise release the
    // boomerang at once.
    allowThrowObject = false;
    while (!allowThrowObject)
        co_await platform::NextFrame{};
    allowThrowObject = false;
    SoundManager::PlaySfx(BA_soundBegin);
    if (BA_bullet) {
        // The boomerang moves along its own x axis, so a yaw of 180 is what sends it left.
        const platform::Quat turn = platform::Quat::Euler(0.0f, isFacingRight() ? 0.0f : 180.0f, 0.0f);
        _BA_bullet = GetScene().Instantiate(*BA_bullet, PointOf(BA_startPoint), turn);
    }
    // The flag drops before the flight is over: after one second for Boss1, at once for the
    // others. The flight below goes on either way.
    if (bossname == "Boss1")
        Invoke("makeattackfalse", 1.0f);
    else
        makeattackfalse();

    // The angle turns nothing and serves as the flight timer: at a BA_bulletSpeed of 3 it needs 60
    // seconds to reach 180. The speed must be above zero or the loop never ends.
    float angle = 0.0f;
    while (angle < 180.0f) {
        const float dt = Time().DeltaTime();
        angle += BA_bulletSpeed * dt;
        // The object is looked up each frame because it may be gone before the timer ends, or
        // never have been created.
        if (platform::SceneObject* flying = _BA_bullet.Get())
            flying->GetTransform().Translate({speed_of_stars * dt, 0.0f, 0.0f},
                                             platform::Transform::Space::Self);
        co_await platform::NextFrame{};
    }

    DestroyBoomerang();
    isBoomerangeAttacking = false;
    AnimSetBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    velocity.x = 0.0f;
    // With a walk sound set, each third completed attack switches it off and sets walkfirst, so
    // the next walk counts as the first again.
    if (soundvalue != 2) {
        ++soundvalue;
    } else if (platform::AudioSource* source = walksound.Get()) {
        soundvalue = 0;
        source->SetEnabled(false);
        walkfirst = true;
    } else {
        ++soundvalue;
    }
}

void BOSS_1::AnimBoomerang() {
    allowThrowObject = true;
}

// Also called by name through Invoke, so a rename must change that string too.
void BOSS_1::makeattackfalse() {
    isBoomerangeAttacking = false;
    AnimSetBool("boomerangAttack", false);
    SoundManager::PlaySfx(BA_soundEnd);
    velocity.x = 0.0f;
}
