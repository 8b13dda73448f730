// The dodge: a short dash that ignores gravity, stops flush at walls and hurts what it passes.
#include <cmath>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/interfaces.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/services/screen_shake.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/player.h"

namespace {

// The exact comparison works because the dodge direction is a whole -1 or +1. A wall behind the
// dodge does not count.
bool WallOnSide(const Controller2D& c, float directionX) {
    return (c.collisions.right && directionX == 1.0f) || (c.collisions.left && directionX == -1.0f);
}

}  // namespace

void Player::Dogge(bool /*isDoublePress*/) {
    if (isDogging) return;
    // From a wall slide the dodge can only go away from the wall: with `wallDirX` at 1, an input
    // of 0 or 1 is refused and -1 is accepted.
    if (wallSliding && (input.x == 0.0f || input.x == static_cast<float>(wallDirX))) return;
    if (input.y == -1.0f) return;

    // A held direction wins over the facing. Holding down was refused above, so the direction
    // stays horizontal.
    doggeDirection = input.x != 0.0f ? input : platform::Vec2{isFacingRight ? 1.0f : -1.0f, 0.0f};
    // Starting needs at least 5 energy, even with `unlimitedDogge`, which only stops the drain.
    if (doggePowerBar < 5.0f) return;

    if (const Controller2D* c = controller.Get(); c && WallOnSide(*c, doggeDirection.x)) StopDogge();

    SoundManager::PlaySfx(soundDogge);
    isDogging = true;
    allowGrapNextWall = true;
    // The slide is ended by hand and wall checks pause for 0.1 seconds, so the wall being left
    // does not catch the hero again at once.
    if (wallSliding) {
        allowCheckWall = false;
        wallSliding = false;
        timeToWallUnstick = 0.0f;
        Invoke("AllowCheckWall", 0.1f);
    }
    const platform::Layers& layers = GetEngine().GetLayers();
    // A dodge brings the hero out of the hiding layer. Both lookups are tested for a negative
    // index, so an unknown layer name changes nothing.
    if (const int hiding = layers.NameToLayer("HidingZone"); hiding >= 0 && Object().Layer() == hiding) {
        if (const int player = layers.NameToLayer("Player"); player >= 0) Object().SetLayer(player);
    }
    if (useDoggeGhostFX) SetGhost(true);
    // Runs even if the dodge ends early at a wall, and then cuts short any dodge started since.
    Invoke("StopDogge", timeDogge);
}

// Leaves `velocity.x` as it is, clears the vertical speed and gives the jumps back, so a dodge in
// the air allows jumping again.
void Player::StopDogge() {
    isDogging = false;
    velocity.y = 0.0f;
    SetGhost(false);
    numberOfJumpLeft = numberOfJumpMax;
}

bool Player::DodgeMotion(float dt) {
    // Energy can run out in the middle of a dodge, which ends it before its timer does.
    if (doggePowerBar <= 0.0f) {
        StopDogge();
        return false;
    }
    Controller2D* c = controller.Get();
    if (WallOnSide(*c, doggeDirection.x)) {
        const GameManager* manager = GameManager::Instance.Get();
        const platform::LayerMask ground = manager ? manager->groundLayer : c->collisionMask;
        // From the body's centre: a ray at the feet would graze the floor it stands on.
        const platform::BoxCollider* box = Box();
        const platform::Rect b = box ? box->Bounds() : platform::Rect{};
        const platform::Vec2 from = box ? b.Center() : Position().xy();
        const platform::RaycastHit hit =
            platform::PhysicsWorld::Install(GetScene()).Raycast(from, doggeDirection, 10.0f, ground);
        if (hit && box) {
            // The leading edge of the box is brought to the wall. Dodging right with the edge at
            // 9.7 and the wall at 10 moves the hero by 0.3; dodging left with the edge at 2.2 and
            // the wall at 2 moves it by -0.2.
            const float edge = doggeDirection.x > 0.0f ? b.max.x : b.min.x;
            GetTransform().Translate({hit.point.x - edge, 0.0f, 0.0f}, platform::Transform::Space::World);
        }
        isDogging = false;
        // Clears the horizontal speed too, unlike `StopDogge`, so the hero does not push on into
        // the wall.
        velocity = {};
        SetGhost(false);
        numberOfJumpLeft = numberOfJumpMax;
        return false;
    }
    // Set anew on each call with y at 0, which is what keeps gravity out of the dodge. At the
    // default drain of 10 per second, a full 0.25 second dodge costs 2.5 energy.
    velocity = {speedDogge * doggeDirection.x, 0.0f, 0.0f};
    if (!unlimitedDogge) doggePowerBar -= doggeConsume * dt;
    return true;
}

void Player::DodgeDamage() {
    const platform::SceneObject* centre = centerPoint.Get();
    if (!centre) return;
    const float x = Position().x;
    // Signed distance since `lastPosX`. The damage box covers that stretch, so a fast dodge cannot
    // skip a target between two frames. Moving from 10 to 10.4 with the centre point at 10.4 gives
    // a box 0.4 wide centred on 10.2; a move left has a negative travel, which shifts the centre
    // right instead.
    const float travel = x - lastPosX;
    const platform::Vec3 cp = centre->GetTransform().Position();
    const platform::Vec2 boxCentre{cp.x - travel / 2.0f, cp.y};
    const platform::Vec2 size{std::fabs(travel), checkDoggeTargetHeight};
    const std::vector<platform::RaycastHit> hits =
        platform::PhysicsWorld::Install(GetScene())
            .BoxCastAll(boxCentre, size, 0.0f, {1.0f, 0.0f}, 0.0f, doggeTargetLayer);
    for (const platform::RaycastHit& hit : hits) {
        const platform::Collider* collider = hit.collider.Get();
        // An earlier target's `TakeDamage` may have destroyed this collider.
        if (!collider) continue;
        ICanTakeDamage* target = collider->GetComponent<ICanTakeDamage>();
        if (!target) continue;
        // The empty force means a dodge hurts without pushing. Every target found is hit, and each
        // one shakes the screen when that is enabled.
        target->TakeDamage(doggeDamage, {}, &Object(), {hit.point.x, hit.point.y, 0.0f});
        if (playEarthQuakeOnHitDogge) platform::ScreenShake(GetScene(), _eqTime, _eqSpeed, _eqSize);
    }
}
