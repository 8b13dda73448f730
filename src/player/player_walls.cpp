// Wall contact, the slide with its cling timer, and the wall probes.
#include <typeinfo>

#include "level/bridge.h"
#include "level/simple_gravity_object.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"
#include "player/map_shapes.h"
#include "player/player.h"

// Called through Invoke by its name as a string, from Jump and CheckWall, so a rename must change
// those strings too.
void Player::AllowCheckWall() {
    allowCheckWall = true;
    firstContactWall = true;
}

void Player::PlaySlideSound(bool play) {
    platform::AudioSource* source = soundFx.Get();
    if (!source) return;
    if (!play) {
        source->Stop();
    } else if (!source->isPlaying()) {
        source->Play();
    }
}

bool Player::ProbeWall(const platform::Ref<platform::SceneObject>& origin) const {
    const platform::SceneObject* point = origin.Get();
    // An unset probe counts as no wall, and CheckWall needs both probes, so sliding is impossible
    // until both are assigned. wallDirX must be set before the call, as it aims the ray.
    if (!point) return false;
    const platform::Vec3 p = point->GetTransform().Position();
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(GetScene());
    return static_cast<bool>(
        world.Raycast({p.x, p.y}, {static_cast<float>(wallDirX), 0.0f}, 0.5f, wallLayer));
}

// Decides anew each frame whether the hero slides. A timeToWallUnstick above zero means a slide is
// already under way, so the conditions for starting one are skipped.
void Player::CheckWall() {
    wallSliding = false;
    if (isDogging) return;
    Controller2D* c = controller.Get();
    if (!c) return;
    if (const platform::Collider* closest = c->collisions.ClosestHit.collider.Get()) {
        // Bridges and pushable props move under the hero; sliding on them would fling it off.
        const bool moving = closest->Object().AnyBehaviour([](const platform::Behaviour& b) {
            return !IsMapShape(b) &&
                   (typeid(b) == typeid(Bridge) || typeid(b) == typeid(SimpleGravityObject));
        });
        if (moving) return;
    }
    if (!allowCheckWall) return;

    const auto& hits = c->collisions;
    wallDirX = hits.left ? -1 : (hits.right ? 1 : 0);
    bool sliding = wallDirX != 0;
    if (!sliding) PlaySlideSound(false);

    if (sliding && timeToWallUnstick <= 0.0f) {
        // The hero must face the wall and push into it. After a leap from another wall
        // allowGrapNextWall drops the need to push.
        const bool leftGrip = hits.left && !isFacingRight && (input.x == -1.0f || allowGrapNextWall);
        const bool rightGrip = hits.right && isFacingRight && (input.x == 1.0f || allowGrapNextWall);
        const bool mayStart = allowSlideWall && !isGrounded() && velocity.y < 0.0f && firstContactWall &&
                              (leftGrip || rightGrip);
        if (!mayStart) {
            PlaySlideSound(false);
            sliding = false;
        }
    }

    if (sliding) {
        // Both probes must hit, so the slide ends as soon as either end passes the edge of the
        // wall.
        if (!ProbeWall(checkWallUp) || !ProbeWall(checkWallDown)) {
            wallSliding = false;
            allowCheckWall = true;
            firstContactWall = true;
            timeToWallUnstick = 0.0f;
        } else {
            wallSliding = true;
            firstContactWall = false;
            PlaySlideSound(true);
            if (timeToWallUnstick <= 0.0f) {
                // The first frame only starts the timer; the speed cap applies from the next one.
                timeToWallUnstick = wallStickTime;
            } else {
                velocityXSmoothing = 0.0f;
                float cap = wallSlideSpeedNoHold;
                if (input.x != 0.0f && input.x == static_cast<float>(wallDirX)) {
                    cap = wallSlideSpeedHold;
                    timeToWallUnstick = wallStickTime;
                } else if (input.x != 0.0f) {
                    cap = wallSlideSpeedLookOtherSide;
                    timeToWallUnstick = wallStickTime;
                } else {
                    // With no direction held the cling runs out: a wallStickTime of 0.25 lets go
                    // after about a quarter of a second. Either direction fills the timer again.
                    timeToWallUnstick -= Time().DeltaTime();
                    if (timeToWallUnstick <= 0.0f) {
                        // Cleared before Flip, which would otherwise refuse to turn the hero away
                        // from the wall.
                        wallSliding = false;
                        Invoke("AllowCheckWall", 0.2f);
                        Flip();
                    }
                }
                // Limits only the fall: with a cap of 3, -8 becomes -3 while -2 stays.
                if (velocity.y < -cap) velocity.y = -cap;
            }
        }
    }

    // Once the side the hero faces touches nothing, the slide is over and the next wall counts as
    // a first contact.
    const bool faceContact = hits.faceDir > 0 ? hits.right : hits.left;
    if (!faceContact) {
        wallSliding = false;
        allowCheckWall = true;
        firstContactWall = true;
    }
}
