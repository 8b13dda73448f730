#include "player/controller_2d.h"

#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Unsigned angle between a surface normal and up, degrees; 0 for a zero normal.
float SurfaceAngle(Vec2 normal) {
    return platform::Angle(normal, Vec2::Up());
}

float Tan(float degrees) {
    return std::tan(degrees * platform::kDeg2Rad);
}

bool IsThrough(const platform::RaycastHit& hit) {
    return hit.collider->Object().CompareTag(kThroughTag);
}

// How far down the slope probe needs to look. A hit counts only within the skin plus the drop of
// the steepest slope followed over this step (farther ones are all passed over), so the probe stops
// there rather than crossing the whole level. A limit of 89 degrees or more bounds nothing.
float DescendProbeLength(float maxDescendAngle, float velocityX) {
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    if (!(maxDescendAngle > 0.0f && maxDescendAngle < 89.0f)) return kUnbounded;
    const float length =
        (RaycastController::skinWidth + Tan(maxDescendAngle) * std::fabs(velocityX)) * 1.001f + 1e-4f;
    return std::isfinite(length) ? length : kUnbounded;
}

}  // namespace

void Controller2D::CollisionInfo::Reset() {
    above = below = false;
    left = right = false;
    climbingSlope = false;
    descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0.0f;
}

void Controller2D::Describe(platform::TypeInfo<Controller2D>& type) {
    type.Field("maxClimbAngle", &Controller2D::maxClimbAngle)
        .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
        .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
        .Field("HandlePhysic", &Controller2D::HandlePhysic)
        .Op("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void Controller2D::OnFirstFrame() {
    RaycastController::OnFirstFrame();
    collisions.faceDir = 1;
}

const std::vector<platform::RaycastHit>& Controller2D::Cast(Vec2 origin, Vec2 direction, float length) {
    // The walk leaves out the colliders of the box's object; that is what IsSelf passes over only
    // while the box is the body's own.
    const platform::BoxCollider* box = boxcollider.Get();
    if (box && &box->Object() == &Object()) {
        World().RaycastAll(origin, direction, length, collisionMask, *box, m_hits);
    } else {
        World().RaycastAll(origin, direction, length, collisionMask, m_hits);
    }
    return m_hits;
}

bool Controller2D::IsSelf(const platform::RaycastHit& hit) const {
    return &hit.collider->Object() == &Object();
}

void Controller2D::Move(Vec3 velocity, bool standingOnPlatform) {
    Move(velocity, Vec2{}, standingOnPlatform);
}

void Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform) {
    UpdateRaycastOrigins();
    if (HandlePhysic && boxcollider) ExpectRays(velocity);
    collisions.Reset();
    collisions.velocityOld = velocity;
    playerInput = input;
    if (velocity.x != 0.0f) collisions.faceDir = static_cast<int>(platform::Sign(velocity.x));
    if (velocity.y < 0.0f) DescendSlope(velocity);
    if (HandlePhysic && boxcollider) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0.0f) VerticalCollisions(velocity);
    }
    // Stopping short of a wall rather than closing the gap: at most one frame's travel.
    if (collisions.left || collisions.right) velocity.x = 0.0f;
    GetTransform().Translate(velocity, platform::Transform::Space::World);
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::ExpectRays(Vec3 velocity) {
    // Every ray of the move starts on the inset box, and its reach is the skin plus the travel,
    // which climbing and descending slopes turn but do not lengthen by more than the travel in
    // the other axis; the slope probe reaches down as far as it looks. A ray the region does not
    // hold after all is walked as any other.
    const float travel = std::fabs(velocity.x) + std::fabs(velocity.y);
    const float reach = 2.0f * travel + 6.0f * skinWidth;
    float below = reach;
    if (velocity.y < 0.0f) {
        const float probe = DescendProbeLength(maxDescendAngle, velocity.x);
        if (std::isfinite(probe)) below = std::max(below, probe);
    }
    platform::Rect region{raycastOrigins.bottomLeft, raycastOrigins.topRight};
    region.min -= Vec2{reach, below};
    region.max += Vec2{reach, reach};
    World().ExpectRays(region, collisionMask);
}

void Controller2D::HorizontalCollisions(Vec3& velocity) {
    if (!horizontalCollide) return;
    const float directionX = static_cast<float>(collisions.faceDir);
    // Standing still, a longer ray still finds a wall that touches the body.
    float rayLength = std::fabs(velocity.x) + skinWidth;
    if (std::fabs(velocity.x) < skinWidth) rayLength = 5.0f * skinWidth;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vec2 origin = directionX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += Vec2{0.0f, horizontalRaySpacing * static_cast<float>(i)};
        for (const platform::RaycastHit& hit : Cast(origin, {directionX, 0.0f}, rayLength)) {
            if (IsSelf(hit) || hit.distance == 0.0f || IsThrough(hit)) continue;
            const float slopeAngle = SurfaceAngle(hit.normal);
            if (i == 0 && slopeAngle <= maxClimbAngle) {
                if (collisions.descendingSlope) {
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                // Up to the foot of a new slope first; only the rest of the travel climbs.
                float distanceToSlopeStart = 0.0f;
                if (slopeAngle != collisions.slopeAngleOld) {
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, slopeAngle);
                velocity.x += distanceToSlopeStart * directionX;
            }
            if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                rayLength = hit.distance;
                // Stopped by a wall on a slope: stay on the slope.
                if (collisions.climbingSlope) velocity.y = Tan(collisions.slopeAngle) * std::fabs(velocity.x);
                collisions.left = directionX == -1.0f;
                collisions.right = directionX == 1.0f;
                collisions.ClosestHit = hit;
            }
        }
    }
}

void Controller2D::ClimbSlope(Vec3& velocity, float slopeAngle) {
    const float moveDistance = std::fabs(velocity.x);
    const float radians = slopeAngle * platform::kDeg2Rad;
    const float climbVelocityY = std::sin(radians) * moveDistance;
    // A body already rising faster (a jump) is not flattened onto the slope.
    if (velocity.y <= climbVelocityY) {
        velocity.y = climbVelocityY;
        velocity.x = std::cos(radians) * moveDistance * platform::Sign(velocity.x);
        collisions.below = true;
        collisions.climbingSlope = true;
        collisions.slopeAngle = slopeAngle;
    }
}

void Controller2D::DescendSlope(Vec3& velocity) {
    const float directionX = platform::Sign(velocity.x);
    // From the trailing foot.
    const Vec2 origin = directionX == -1.0f ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const platform::RaycastHit& hit :
         Cast(origin, Vec2::Down(), DescendProbeLength(maxDescendAngle, velocity.x))) {
        if (IsSelf(hit)) continue;
        const float slopeAngle = SurfaceAngle(hit.normal);
        if (slopeAngle == 0.0f || slopeAngle > maxDescendAngle) continue;
        if (platform::Sign(hit.normal.x) != directionX) continue;
        if (hit.distance - skinWidth > Tan(slopeAngle) * std::fabs(velocity.x)) continue;
        const float moveDistance = std::fabs(velocity.x);
        const float radians = slopeAngle * platform::kDeg2Rad;
        const float descendVelocityY = std::sin(radians) * moveDistance;
        velocity.x = std::cos(radians) * moveDistance * platform::Sign(velocity.x);
        velocity.y -= descendVelocityY;
        collisions.slopeAngle = slopeAngle;
        collisions.descendingSlope = true;
        collisions.below = true;
    }
}

void Controller2D::VerticalCollisions(Vec3& velocity) {
    const float directionY = platform::Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin = directionY == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        // Where the body will be after the horizontal part of the move.
        origin += Vec2{verticalRaySpacing * static_cast<float>(i) + velocity.x, 0.0f};
        for (const platform::RaycastHit& hit : Cast(origin, {0.0f, directionY}, rayLength)) {
            if (IsSelf(hit)) continue;
            if (IsThrough(hit)) {
                if (directionY == 1.0f || hit.distance == 0.0f || collisions.fallingThroughPlatform) continue;
                if (playerInput.y == -1.0f) {
                    collisions.fallingThroughPlatform = true;
                    Invoke("ResetFallingThroughPlatform", 0.1f);
                    continue;
                }
            }
            velocity.y = (hit.distance - skinWidth) * directionY;
            rayLength = hit.distance;
            // A ceiling met while climbing shortens the climb too.
            if (collisions.climbingSlope) {
                const float tan = Tan(collisions.slopeAngle);
                if (tan != 0.0f) velocity.x = velocity.y / tan * platform::Sign(velocity.x);
            }
            collisions.below = directionY == -1.0f;
            collisions.above = directionY == 1.0f;
            collisions.ClosestHit = hit;
        }
    }

    if (collisions.climbingSlope) {
        // A change of slope ahead: stop at its start and take it next frame.
        const float directionX = platform::Sign(velocity.x);
        rayLength = std::fabs(velocity.x) + skinWidth;
        Vec2 origin = directionX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += Vec2{0.0f, velocity.y};
        for (const platform::RaycastHit& hit : Cast(origin, {directionX, 0.0f}, rayLength)) {
            if (IsSelf(hit)) continue;
            const float slopeAngle = SurfaceAngle(hit.normal);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
    // From where the body is now, not where the last move started.
    UpdateRaycastOrigins();
    const Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    for (const platform::RaycastHit& hit : Cast(origin, Vec2::Down(), checkGroundAheadLength)) {
        if (!IsSelf(hit)) return true;
    }
    return false;
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}
