/*
 * Moves a platform together with the bodies around it. A subclass takes a displacement from
 * `StepAlongPath`, gives it to `CalculatePassengerMovement` to fill the plan in
 * `passengerMovement`, and passes the same displacement to `CarryAndMove`, which runs the plan
 * around the platform's own move. The rays start at `raycastOrigins`, so those must be current
 * before planning. A box test comes ahead of the rays and has to cover all of them.
 */
#include "level/passenger_platform.h"

#include <algorithm>
#include <cmath>

#include "level/waypoint_path.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/time/clock.h"
#include "player/controller_2d.h"

using platform::Vec2;
using platform::Vec3;

void PassengerPlatform::OnFirstFrame() {
    RaycastController::OnFirstFrame();
    // Raises a ray count until no gap exceeds `kMaxRaySpacing`, and never lowers it. Four rays 0.5
    // apart span 1.5; 1.5 / 0.25 is 6 gaps, so 7 rays.
    const auto needed = [](float spacing, int count) {
        const float span = spacing * static_cast<float>(count - 1);
        return std::max(count, static_cast<int>(std::ceil(span / kMaxRaySpacing)) + 1);
    };
    const int vertical = needed(verticalRaySpacing, verticalRayCount);
    const int horizontal = needed(horizontalRaySpacing, horizontalRayCount);
    if (vertical == verticalRayCount && horizontal == horizontalRayCount) return;
    verticalRayCount = vertical;
    horizontalRayCount = horizontal;
    CalculateRaySpacing();
}

float PassengerPlatform::Ease(float x) const {
    return EaseWaypoints(x, easeAmount);
}

Vec3 PassengerPlatform::StepAlongPath() {
    if (static_cast<float>(Time().Time()) < nextMoveTime) return {};
    const int n = static_cast<int>(globalWaypoints.size());
    if (n < 2) return {};
    const WaypointStep step = StepWaypoints(globalWaypoints, fromWaypointIndex, toWaypointIndex,
                                            percentBetweenWaypoints, Time().DeltaTime() * speed, easeAmount);
    if (step.arrived) {
        // `step.target` is already computed, so a subclass may reverse the path here without
        // changing this frame's displacement.
        if (fromWaypointIndex >= n - 1) ReachedLastWaypoint();
        nextMoveTime = static_cast<float>(Time().Time()) + waitTime;
    }
    return step.target - GetTransform().Position();
}

void PassengerPlatform::TurnBack() {
    fromWaypointIndex = 0;
    // The point just reached moves to index 0, so travel goes on from where the platform stands:
    // A, B, C with index 2 becomes C, B, A with index 0.
    std::reverse(globalWaypoints.begin(), globalWaypoints.end());
}

void PassengerPlatform::CarryAndMove(Vec3 velocity) {
    // Bodies in the way go first so that the platform does not move into them; riders carried down
    // or sideways follow once it has moved.
    MovePassengers(true);
    GetTransform().Translate(velocity, platform::Transform::Space::World);
    MovePassengers(false);
}

platform::RaycastHit PassengerPlatform::FirstHit(Vec2 origin, Vec2 direction, float length) {
    World().RaycastAll(origin, direction, length, passengerMask, m_hits);
    // A body already overlapping the platform (distance 0) is not pushed out; the platform's own
    // collider never counts, whatever its layer.
    for (const platform::RaycastHit& hit : m_hits) {
        if (hit.distance <= 0.0f) continue;
        if (&hit.collider->Object() == &Object()) continue;
        return hit;
    }
    return {};
}

void PassengerPlatform::Plan(const platform::RaycastHit& hit, Vec3 velocity, bool standing, bool before) {
    passengerMovement.push_back(
        {platform::Ref<platform::SceneObject>(&hit.collider->Object()), velocity, standing, before});
}

bool PassengerPlatform::PassengerMayBeNear(Vec3 velocity) {
    // The same three fans as CalculatePassengerMovement: each is the rays from `base`, `count` of
    // them `step` apart, every one `length` along `dir`. A fan lies in the box of its first and last
    // rays' ends.
    bool any = false;
    Vec2 low, high;
    const auto add = [&](Vec2 base, Vec2 step, int count, Vec2 dir, float length) {
        if (count <= 0) return;
        const Vec2 last = base + step * static_cast<float>(count - 1);
        for (const Vec2 p : {base, base + dir * length, last, last + dir * length}) {
            // The first point sets both corners, which hold no usable value until then; later
            // points only widen the box.
            low = any ? Vec2{std::min(low.x, p.x), std::min(low.y, p.y)} : p;
            high = any ? Vec2{std::max(high.x, p.x), std::max(high.y, p.y)} : p;
            any = true;
        }
    };
    const float dirX = platform::Sign(velocity.x);
    const float dirY = platform::Sign(velocity.y);
    const Vec2 across{verticalRaySpacing, 0.0f};
    // The conditions, origins and lengths here must match those of the casts. A fan lengthened or
    // added only there could reach a passenger outside this box, who would then be missed.
    if (velocity.y != 0.0f)
        add(dirY == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.topLeft, across, verticalRayCount,
            {0.0f, dirY}, std::fabs(velocity.y) + skinWidth);
    if (velocity.x != 0.0f)
        add(dirX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight,
            {0.0f, horizontalRaySpacing}, horizontalRayCount, {dirX, 0.0f},
            std::fabs(velocity.x) + skinWidth);
    if (dirY == -1.0f || (velocity.y == 0.0f && velocity.x != 0.0f))
        add(raycastOrigins.topLeft, across, verticalRayCount, Vec2::Up(), skinWidth * 2.0f);
    if (!any) return false;
    // Rays of no finite length behave in ways of their own: cast them.
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        return true;
    // Padded well past any rounding between these sums and the rays' own.
    constexpr Vec2 kPad{0.05f, 0.05f};
    // Takes a centre and a full size: x from 0 to 2 gives centre 1 and width 2.1 with the padding
    // on both sides.
    World().OverlapBoxAll((low + high) * 0.5f, high - low + kPad * 2.0f, 0.0f, passengerMask, m_near);
    return std::any_of(m_near.begin(), m_near.end(),
                       [this](const platform::Collider* c) { return &c->Object() != &Object(); });
}

bool PassengerPlatform::CalculatePassengerMovement(Vec3 velocity) {
    // Cleared before the early return, because `CarryAndMove` runs whatever the plan holds and
    // would otherwise repeat last frame's moves.
    passengerMovement.clear();
    m_moved.clear();
    // Most frames nobody is near: one box test instead of every ray.
    if (!PassengerMayBeNear(velocity)) return false;
    bool standing = false;
    const float dirX = platform::Sign(velocity.x);
    const float dirY = platform::Sign(velocity.y);
    // True only for the first hit on a body this frame. Several rays, or two fans, can meet the
    // same body, and the earliest fan decides its move, so the order of the three blocks matters.
    auto fresh = [this](const platform::RaycastHit& hit) {
        return hit && m_moved.insert(&hit.collider->Object()).second;
    };

    if (velocity.y != 0.0f) {
        const float length = std::fabs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            const Vec2 origin = (dirY == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.topLeft) +
                                Vec2{verticalRaySpacing * static_cast<float>(i), 0.0f};
            const platform::RaycastHit hit = FirstHit(origin, {0.0f, dirY}, length);
            if (!fresh(hit)) continue;
            // Only a body lifted from above shares the sideways motion; one pushed down from below
            // does not ride.
            const float pushX = dirY == 1.0f ? velocity.x : 0.0f;
            // The gap to the body is closed before any push. Rising 0.1 with a skin of 0.015 and a
            // hit at 0.045, the gap is 0.03 and the body moves 0.07.
            const float pushY = velocity.y - (hit.distance - skinWidth) * dirY;
            Plan(hit, {pushX, pushY, 0.0f}, dirY == 1.0f, true);
            standing = true;
        }
    }
    if (velocity.x != 0.0f) {
        const float length = std::fabs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            const Vec2 origin = (dirX == -1.0f ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
                                Vec2{0.0f, horizontalRaySpacing * static_cast<float>(i)};
            const platform::RaycastHit hit = FirstHit(origin, {dirX, 0.0f}, length);
            if (!fresh(hit)) continue;
            // The same gap rule sideways, with `dirX` keeping the sign right: moving -0.1 with a
            // gap of 0.03 gives -0.07.
            const float pushX = velocity.x - (hit.distance - skinWidth) * dirX;
            // A slight downward push keeps the pushed body on the ground.
            Plan(hit, {pushX, -skinWidth, 0.0f}, false, true);
            standing = true;
        }
    }
    // Riders of a platform that sinks or moves purely sideways. A rising platform finds them in
    // the first fan, which already points up.
    if (dirY == -1.0f || (velocity.y == 0.0f && velocity.x != 0.0f)) {
        const float length = skinWidth * 2.0f;
        for (int i = 0; i < verticalRayCount; ++i) {
            const Vec2 origin =
                raycastOrigins.topLeft + Vec2{verticalRaySpacing * static_cast<float>(i), 0.0f};
            const platform::RaycastHit hit = FirstHit(origin, Vec2::Up(), length);
            if (!fresh(hit)) continue;
            // The rider takes the platform's whole displacement and is moved after it.
            Plan(hit, velocity, true, false);
            standing = true;
        }
    }
    return standing;
}

void PassengerPlatform::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& move : passengerMovement) {
        platform::SceneObject* passenger = move.transform.Get();
        // A planned body may no longer exist when its pass comes round.
        if (!passenger) continue;
        auto cached = passengerDictionary.find(passenger);
        // An empty entry is looked up again, so a controller added to the body later is still
        // found.
        if (cached == passengerDictionary.end() || !cached->second)
            cached = passengerDictionary.insert_or_assign(passenger, passenger->GetComponent<Controller2D>())
                         .first;
        Controller2D* controller = cached->second.Get();
        // Every body on the passenger layers is meant to carry a controller; one without cannot move.
        if (controller && move.moveBeforePlatform == beforeMovePlatform)
            controller->Move(move.velocity, move.standingOnPlatform);
    }
}
