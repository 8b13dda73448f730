/*
 * Drives a falling block through the flags isWorked, isMoving and m_broken. OnUpdate looks for the
 * hero and calls Work, which starts FallCo; once the shake is over, that sequence sets isMoving
 * and OnLateUpdate begins stepping the block along the path laid by ResetPath. CheckGround watches
 * for a landing and calls Break, which hides the block. RespawnPos, reached by a timer or by the
 * respawn broadcast, clears the three flags and puts the block back.
 */
#include "level/stand_falling_spiked_object.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "level/level_hero.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

using platform::Vec3;

StandFallingSpikedObject::StandFallingSpikedObject() {
    speed = 1.0f;
    waitTime = 0.0f;
}

void StandFallingSpikedObject::Describe(platform::TypeInfo<StandFallingSpikedObject>& type) {
    DescribeShared(type);
    type.Field("respawnType", &StandFallingSpikedObject::respawnType, {"PlayerDead", "AfterTime"})
        .Field("delayRespawn", &StandFallingSpikedObject::delayRespawn)
        .Field("isLoop", &StandFallingSpikedObject::isLoop)
        .Field("destroyFX", &StandFallingSpikedObject::destroyFX)
        .Field("fallingDelay", &StandFallingSpikedObject::fallingDelay)
        .Field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX)
        .Field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY)
        .Field("soundFalling", &StandFallingSpikedObject::soundFalling)
        .Field("soundDestroy", &StandFallingSpikedObject::soundDestroy)
        .Field("isStop", &StandFallingSpikedObject::isStop)
        .Op("Work", &StandFallingSpikedObject::Work)
        .Op("RespawnPos", &StandFallingSpikedObject::RespawnPos)
        .Priority(-50);
}

void StandFallingSpikedObject::OnFirstFrame() {
    PassengerPlatform::OnFirstFrame();
    oriPos = GetTransform().Position();
    // From here on oriPos holds a real position, which RespawnPos needs before it may move the
    // block.
    m_placed = true;
    ResetPath();
}

void StandFallingSpikedObject::ResetPath() {
    // The path runs straight down in world positions: a block placed at y = 6 heads for y = -94.
    globalWaypoints = {oriPos, oriPos + Vec3{0.0f, -100.0f, 0.0f}};
    // Progress goes back to zero with the path, or a returning block would resume partway down.
    fromWaypointIndex = 0;
    percentBetweenWaypoints = 0.0f;
    nextMoveTime = 0.0f;
}

bool StandFallingSpikedObject::HeroSetsOff() const {
    const Player* hero = LevelHero(GetScene(), m_hero);
    if (!hero) return false;
    // Standing on the block is tested through the collider under the hero, so it works whatever
    // the detection distances are.
    if (hero->isGrounded()) {
        const Controller2D* controller = hero->controller.Get();
        const platform::Collider* ground =
            controller ? controller->collisions.ClosestHit.collider.Get() : nullptr;
        if (ground && &ground->Object() == &Object()) return true;
    }
    const Vec3 block = GetTransform().Position();
    const Vec3 feet = hero->GetTransform().Position();
    // The bounds are strict. With reaches of 3 and 5, a block at (10, 8) is set off by a hero at
    // (12, 4), but not by one at (13, 4), whose sideways distance is exactly 3.
    return std::fabs(block.x - feet.x) < detectPlayerDistanceX && block.y > feet.y &&
           block.y - feet.y < detectPlayerDistanceY;
}

void StandFallingSpikedObject::OnUpdate() {
    if (!isWorked && !m_broken && HeroSetsOff()) Work();
}

void StandFallingSpikedObject::Work() {
    if (isWorked) return;
    StartSequence(FallCo());
    // The delay counts from the set-off, shake included: with delayRespawn 4 and fallingDelay 1,
    // three seconds remain for the fall and the time hidden.
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

platform::Sequence StandFallingSpikedObject::FallCo() {
    isWorked = true;
    while (isStop)
        co_await platform::NextFrame{};
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("shake");
    float left = fallingDelay;
    while (left > 0.0f) {
        co_await platform::NextFrame{};
        // Time spent held by isStop does not count, so the shake resumes with what was left.
        if (!isStop) left -= Time().DeltaTime();
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::OnLateUpdate() {
    if (!isWorked || m_broken) return;
    if (isMoving && !isStop) {
        UpdateRaycastOrigins();
        // The step is worked out first so that the riders and the block move by the same velocity.
        const Vec3 velocity = StepAlongPath();
        CalculatePassengerMovement(velocity);
        CarryAndMove(velocity);
    }
    // This runs outside the isMoving test, so a block that is still shaking is checked for ground
    // too.
    CheckGround();
}

void StandFallingSpikedObject::ReachedLastWaypoint() {
    if (cyclic) return;
    // Without isLoop the end of the path switches the behaviour off, which stops the updates until
    // RespawnPos enables it again.
    if (!isLoop) SetEnabled(false);
    TurnBack();
}

void StandFallingSpikedObject::CheckGround() {
    platform::PhysicsWorld& world = World();
    const platform::Layers& layers = GetEngine().GetLayers();
    const Vec3 at = GetTransform().Position();
    // The probe is a small circle below the block's position: at y = 3 it covers y from 1.8 to
    // 2.2.
    const platform::Vec2 probe{at.x, at.y - 1.0f};
    std::vector<platform::Collider*> hits =
        world.OverlapCircleAll(probe, 0.2f, platform::LayerMask::Of(layers.NameToLayer("Ground")));
    // The Platform layer is searched only when Ground gives nothing.
    if (hits.empty())
        hits = world.OverlapCircleAll(probe, 0.2f, platform::LayerMask::Of(layers.NameToLayer("Platform")));
    bool broke = false;
    for (platform::Collider* hit : hits) {
        // Blocks of this kind, this one included, do not count as ground, so one can pass through
        // another without breaking.
        if (hit->GetComponent<StandFallingSpikedObject>()) continue;
        // One effect per collider touched, as a block landing across two pieces of ground shows.
        if (destroyFX) GetScene().Instantiate(*destroyFX, at);
        broke = true;
    }
    if (broke) Break();
}

void StandFallingSpikedObject::Break() {
    SoundManager::PlaySfx(soundDestroy);
    // Ends FallCo as well; a block broken during its shake would otherwise start moving while
    // hidden.
    StopAllSequences();
    m_broken = true;
    isMoving = false;
    Show(false);
}

void StandFallingSpikedObject::Show(bool visible) {
    for (platform::Collider* c : Object().GetComponentsInChildren<platform::Collider>(true))
        c->SetEnabled(visible);
    for (platform::SpriteRenderer* r : Object().GetComponentsInChildren<platform::SpriteRenderer>(true))
        r->SetEnabled(visible);
}

void StandFallingSpikedObject::RespawnPos() {
    if (!m_placed) return;  // a respawn before its first frame: still where it was placed
    // A respawn can come mid-shake, and a surviving FallCo would then set isMoving on the restored
    // block.
    StopAllSequences();
    GetTransform().SetPosition(oriPos);
    ResetPath();
    isWorked = false;
    isMoving = false;
    m_broken = false;
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("reset");
    Show(true);
    Object().SetActive(true);
    // Undoes the switch-off made by ReachedLastWaypoint.
    SetEnabled(true);
}
