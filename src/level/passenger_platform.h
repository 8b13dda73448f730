#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"
#include "player/raycast_controller.h"

class Controller2D;

/// One body a platform moves this frame, and when.
struct PassengerMovement {
    platform::Ref<platform::SceneObject> transform;
    /// World units for this frame.
    platform::Vec3 velocity;
    /// The body ends the move standing (it rides or is lifted).
    bool standingOnPlatform = false;
    /// Moved before the platform moves (pushed or lifted), else after it (carried down or sideways).
    bool moveBeforePlatform = false;
};

/// What every kinematic platform shares: travel along world waypoints with easing and waits, and
/// the bodies it touches moved through their own collision controllers, so a carried hero still
/// stops at walls. Subclasses decide when to step and what happens at the end of the path.
class PassengerPlatform : public RaycastController {
public:
    /// Layers of the bodies it carries or pushes.
    platform::LayerMask passengerMask;
    /// World units, computed on the first frame.
    std::vector<platform::Vec3> globalWaypoints;
    /// Units per second along the path.
    float speed = 3.0f;
    /// Go on from the last waypoint to the first (a ring) instead of turning back.
    bool cyclic = false;
    /// Seconds of pause at each waypoint.
    float waitTime = 1.0f;
    /// Easing exponent minus one: 0 is linear, 2 starts and ends slowly.
    float easeAmount = 0.0f;
    int fromWaypointIndex = 0;
    /// Progress along the current segment, 0..1.
    float percentBetweenWaypoints = 0.0f;
    /// Game time (seconds) from which the platform may move again.
    float nextMoveTime = 0.0f;
    std::vector<PassengerMovement> passengerMovement;
    /// Each passenger's collision controller, looked up once.
    std::unordered_map<const platform::SceneObject*, platform::Ref<Controller2D>> passengerDictionary;
    /// The waypoint being approached.
    int toWaypointIndex = 0;
    /// World units: the widest gap left between two rays. More rays are cast where the configured
    /// counts would leave a gap a passenger could stand in unseen (the hero is 0.6 wide).
    static constexpr float kMaxRaySpacing = 0.25f;

    /// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1.
    [[nodiscard]] float Ease(float x) const;
    /// Plans this frame's passenger moves for the platform's displacement `velocity`; true when
    /// any body was found.
    bool CalculatePassengerMovement(platform::Vec3 velocity);
    /// Runs the planned moves whose `moveBeforePlatform` equals the argument, in plan order.
    void MovePassengers(bool beforeMovePlatform);

protected:
    void OnFirstFrame() override;
    template <class T>
    static void DescribeShared(platform::TypeInfo<T>& type);

    /// One frame along `globalWaypoints`: the displacement that puts the platform where the eased
    /// progress says (exactly on a waypoint in the frame it arrives). Zero while waiting or when the
    /// path has fewer than two points. Calls `ReachedLastWaypoint` after an arrival at the end.
    platform::Vec3 StepAlongPath();
    /// `fromWaypointIndex` has just reached the last waypoint (not called for a ring's wrap).
    virtual void ReachedLastWaypoint() = 0;
    /// The shared end of a plain path: reverse the waypoint order and start again from index 0.
    void TurnBack();
    /// Casts, plans, moves passengers, moves itself.
    void CarryAndMove(platform::Vec3 velocity);

private:
    /// Whether a collider on `passengerMask` other than the platform itself touches the box that
    /// holds every ray `CalculatePassengerMovement` casts for `velocity`. Every hit of a ray lies
    /// on the ray, so with nothing there no ray can find a passenger.
    bool PassengerMayBeNear(platform::Vec3 velocity);
    platform::RaycastHit FirstHit(platform::Vec2 origin, platform::Vec2 direction, float length);
    void Plan(const platform::RaycastHit& hit, platform::Vec3 velocity, bool standing, bool before);

    std::unordered_set<const platform::SceneObject*> m_moved;
    std::vector<platform::RaycastHit> m_hits;
    std::vector<platform::Collider*> m_near;
};

template <class T>
void PassengerPlatform::DescribeShared(platform::TypeInfo<T>& type) {
    type.Field("passengerMask", &PassengerPlatform::passengerMask)
        .Field("speed", &PassengerPlatform::speed)
        .Field("cyclic", &PassengerPlatform::cyclic)
        .Field("waitTime", &PassengerPlatform::waitTime)
        .Field("easeAmount", &PassengerPlatform::easeAmount)
        .Field("fromWaypointIndex", &PassengerPlatform::fromWaypointIndex)
        .Field("percentBetweenWaypoints", &PassengerPlatform::percentBetweenWaypoints)
        .Field("nextMoveTime", &PassengerPlatform::nextMoveTime);
}
