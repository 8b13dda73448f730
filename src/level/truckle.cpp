/*
 * Moves two platforms as a balance: a load on one lowers it and raises the other equally, and
 * without a load they return towards their starting heights. TruckleTrigger tests a box at its pan
 * and reports changes through PlayerStandOn and PlayerLeave. TruckleController keeps that report
 * in its flags and moves the pair in OnUpdate. isLimited parks the pair at a limit or at rest
 * until a new report releases it.
 */
#include "level/truckle.h"

#include "game/game_manager.h"
#include "level/simple_gravity_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace {

::Player* Hero() {
    const GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->Player() : nullptr;
}

// The weighed pan takes the hero standing on it down with it, as a moving platform carries its
// rider: left to fall on its own, the hero would be in the air every other frame, and the pan,
// which sinks only under a grounded hero, would creep instead of sinking.
void CarryDown(::Player* hero, float distance) {
    if (Controller2D* body = hero ? hero->controller.Get() : nullptr)
        body->Move({0.0f, -distance, 0.0f}, true);
}

// An unset object reads as height 0, so an unset limit point acts as a limit at y = 0.
float Height(const platform::Ref<platform::SceneObject>& o) {
    const platform::SceneObject* s = o.Get();
    return s ? s->GetTransform().Position().y : 0.0f;
}

}  // namespace

void TruckleController::Describe(platform::TypeInfo<TruckleController>& type) {
    type.Field("firstPlatform", &TruckleController::firstPlatform)
        .Field("secondPlatform", &TruckleController::secondPlatform)
        .Field("limitLeftPoint", &TruckleController::limitLeftPoint)
        .Field("limitRightPoint", &TruckleController::limitRightPoint)
        .Field("speedHasPlayer", &TruckleController::speedHasPlayer)
        .Field("speedNoPlayer", &TruckleController::speedNoPlayer)
        .Op("PlayerLeave", &TruckleController::PlayerLeave);
}

void TruckleController::OnFirstFrame() {
    if (const platform::SceneObject* first = firstPlatform.Get())
        originalLeftPoint = first->GetTransform().Position();
    if (const platform::SceneObject* second = secondPlatform.Get())
        originalRightPoint = second->GetTransform().Position();
}

// A positive delta raises the first platform and lowers the second, so the sum of their heights
// stays the same: from 3 and 3, a delta of 0.5 gives 3.5 and 2.5.
void TruckleController::Move(float firstDelta) {
    if (platform::SceneObject* first = firstPlatform.Get())
        first->GetTransform().Translate({0.0f, firstDelta, 0.0f}, platform::Transform::Space::World);
    if (platform::SceneObject* second = secondPlatform.Get())
        second->GetTransform().Translate({0.0f, -firstDelta, 0.0f}, platform::Transform::Space::World);
}

void TruckleController::OnUpdate() {
    if (isLimited || !firstPlatform || !secondPlatform) return;
    const float dt = Time().DeltaTime();
    if (isPlayerStand) {
        ::Player* hero = Hero();
        // A load that is not a loose object must be the hero; this return also guarantees the
        // pointer used by the isGrounded call below.
        if (!isObjectStandingOn && !hero) return;
        const float d = speedHasPlayer * dt;
        if (isPlayerStandOnRight) {
            Move(d);
            // The limit is tested on the rising platform, opposite the load. The test follows the
            // move, so the platform may end up to one step past the point.
            if (Height(firstPlatform) >= Height(limitLeftPoint)) isLimited = true;
        } else {
            Move(-d);
            if (Height(secondPlatform) >= Height(limitRightPoint)) isLimited = true;
        }
        // The hero is lowered by the same distance as the pan, but only while grounded, so a jump
        // off the pan is not dragged down.
        if (!isObjectStandingOn && hero->isGrounded()) CarryDown(hero, d);
        return;
    }
    const float d = speedNoPlayer * dt;
    // The first platform's height alone decides the way back, since the second mirrors it.
    const float first = Height(firstPlatform);
    if (first > originalLeftPoint.y) {
        Move(-d);
        // Reaching or passing the start height counts as arrival, otherwise the pair would swing
        // around it. From 3.02 with a start of 3 and a step of 0.05, it stops at 2.97.
        if (Height(firstPlatform) <= originalLeftPoint.y) isLimited = true;
    } else if (first < originalLeftPoint.y) {
        Move(d);
        if (Height(firstPlatform) >= originalLeftPoint.y) isLimited = true;
    } else {
        isLimited = true;
    }
}

void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
    // The first load reported holds until PlayerLeave; a report from the other side is ignored
    // until then.
    if (isPlayerStand) return;
    isObjectStandingOn = isObjectStand;
    isPlayerStand = true;
    isPlayerStandOnRight = isRight;
    isLimited = false;
}

void TruckleController::PlayerLeave() {
    isPlayerStand = false;
    isLimited = false;
    isObjectStandingOn = false;
}

void TruckleTrigger::Describe(platform::TypeInfo<TruckleTrigger>& type) {
    type.Field("detectLayer", &TruckleTrigger::detectLayer)
        .Field("pos", &TruckleTrigger::pos, {"LEFT", "RIGHT"})
        .Field("truckleController", &TruckleTrigger::truckleController)
        .Field("checkSize", &TruckleTrigger::checkSize)
        .Field("offset", &TruckleTrigger::offset);
}

void TruckleTrigger::OnCreate() {
    // A trigger with no controller assigned takes the one found among its parents.
    if (!truckleController) truckleController = GetComponentInParent<TruckleController>();
}

void TruckleTrigger::OnUpdate() {
    const platform::Vec3 p = GetTransform().Position();
    const platform::Vec2 centre{p.x + offset.x, p.y + offset.y};
    const platform::Collider* hit =
        platform::PhysicsWorld::Install(GetScene()).OverlapBox(centre, checkSize, 0.0f, detectLayer);
    bool loose = false;
    bool weighed = false;
    if (hit) {
        loose = hit->Object().GetComponent<SimpleGravityObject>() != nullptr;
        const ::Player* hero = Hero();
        // Landing weighs the pan; a hero that has landed keeps weighing it while it stays on the pan,
        // through the frames a moving pan leaves it a hair in the air.
        const bool heroAbove =
            hero && (hero->isGrounded() || detected) && hero->GetTransform().Position().y > p.y;
        // A loose object counts wherever it touches the box, while the hero must also be higher
        // than the trigger's own position.
        weighed = heroAbove || loose;
    }
    TruckleController* controller = truckleController.Get();
    // Only changes are reported. An idle trigger calling PlayerLeave each frame would wipe out the
    // load reported by the other pan and release isLimited.
    if (weighed && !detected) {
        if (controller) controller->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, loose);
    } else if (!weighed && detected) {
        if (controller) controller->PlayerLeave();
    }
    // Stored last, because the hero test and the comparison above both need the previous frame's
    // answer.
    detected = weighed;
}
