/*
 * Fixes the waypoints in world space once, then measures, plans and performs one platform step in
 * each late frame.
 */
#include "level/platform_controller.h"

#include "platform/core/transform.h"

void PlatformController::Describe(platform::TypeInfo<PlatformController>& type) {
    DescribeShared(type);
    type.Field("localWaypoints", &PlatformController::localWaypoints).Priority(-50);
}

void PlatformController::OnFirstFrame() {
    PassengerPlatform::OnFirstFrame();
    const platform::Vec3 start = GetTransform().Position();
    globalWaypoints.clear();
    for (const platform::Vec3& local : localWaypoints)
        globalWaypoints.push_back(local + start);
}

void PlatformController::OnLateUpdate() {
    // Refreshed first because the passenger rays start from these origins, which must fit the
    // platform's present position.
    UpdateRaycastOrigins();
    const platform::Vec3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    CarryAndMove(velocity);
}

void PlatformController::ReachedLastWaypoint() {
    // A ring keeps its order here, so no reversal is needed.
    if (!cyclic) TurnBack();
}
