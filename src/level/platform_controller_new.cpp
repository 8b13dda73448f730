/*
 * Moves a platform along waypoints or onto a target, and records whether anyone rides it. Each
 * late frame computes a displacement, plans the passengers for it and only then decides whether to
 * carry it out. `allowMoving` skips that frame altogether, while `isStop` still lets the rays run,
 * so `isStanding` stays current on a stopped platform. The start delay and the switches act
 * through `isStop`; the end of a one-way path disables the behaviour.
 */
#include "level/platform_controller_new.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/time/clock.h"

using platform::Vec3;

void PlatformControllerNEW::Describe(platform::TypeInfo<PlatformControllerNEW>& type) {
    DescribeShared(type);
    type.Field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer)
        .Field("autoMove", &PlatformControllerNEW::autoMove)
        .Field("isLoop", &PlatformControllerNEW::isLoop)
        .Field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint)
        .Field("lookAtOffset", &PlatformControllerNEW::lookAtOffset)
        .Field("speedLook", &PlatformControllerNEW::speedLook)
        .Field("isReverseMoving", &PlatformControllerNEW::isReverseMoving)
        .Field("followTarget", &PlatformControllerNEW::followTarget)
        .Field("delayStart", &PlatformControllerNEW::delayStart)
        .Field("Paths", &PlatformControllerNEW::Paths)
        .Field("localWaypoints", &PlatformControllerNEW::localWaypoints)
        .Field("soundEndPoint", &PlatformControllerNEW::soundEndPoint)
        .Field("ASource", &PlatformControllerNEW::ASource)
        .Field("isManualControl", &PlatformControllerNEW::isManualControl)
        .Op("Play", &PlatformControllerNEW::Play)
        .Op("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain)
        .Op("SetStop", &PlatformControllerNEW::SetStop)
        .Op("Stop", &PlatformControllerNEW::Stop)
        .Op("Resume", &PlatformControllerNEW::Resume)
        // Before the hero (priority 0), so its own move and the camera see the carried position.
        .Priority(-50);
}

void PlatformControllerNEW::OnFirstFrame() {
    PassengerPlatform::OnFirstFrame();
    allowMoving = autoMove;
    if (platform::SceneObject* holder = Paths.Get()) {
        objectLocalWaypoints.clear();
        for (platform::Transform* child : holder->GetTransform().Children()) {
            if (child->Object().ActiveInHierarchy()) objectLocalWaypoints.emplace_back(&child->Object());
        }
        // With fewer than two active markers the configured `localWaypoints` stay in use.
        if (objectLocalWaypoints.size() >= 2) {
            localWaypoints.clear();
            // Positions are taken relative to the holder and later added to the platform's start:
            // a marker at (3, 0, 0) and a start of (10, 2, 0) give (13, 2, 0).
            for (const auto& marker : objectLocalWaypoints)
                localWaypoints.push_back(marker->GetTransform().LocalPosition());
        }
    }
    const Vec3 start = GetTransform().Position();
    globalWaypoints.clear();
    for (const Vec3& local : localWaypoints)
        globalWaypoints.push_back(local + start);
    if (!globalWaypoints.empty()) {
        firstPoint = globalWaypoints.front();
        lastPoint = globalWaypoints.back();
    }
    // Called by the name that `Describe` gives the method, so the two strings must stay equal.
    Invoke("Play", delayStart);
}

void PlatformControllerNEW::Play() {
    if (isManualControl) return;
    isStop = false;
    // The first wait comes on top of the start delay: a delay of 2 s and a `waitTime` of 1 s start
    // travel along the path after 3 s.
    nextMoveTime = static_cast<float>(Time().Time()) + waitTime;
}

void PlatformControllerNEW::SetStop(bool stop) {
    isManualControl = true;
    isStop = stop;
}

void PlatformControllerNEW::AllowLookAgain() {
    lookTempStop = false;
}

void PlatformControllerNEW::OnLateUpdate() {
    if (!allowMoving) return;
    UpdateRaycastOrigins();
    oldPercent = percentBetweenWaypoints;
    const Vec3 velocity = CalculatePlatformMovement();
    isStanding = CalculatePassengerMovement(velocity);
    if (isStop || (moveWhenPlayer && !isStanding)) {
        // A waypoint reached or a wait started this frame stays; only the progress is undone.
        percentBetweenWaypoints = oldPercent;
    } else {
        CarryAndMove(velocity);
    }
    if (lookAtNextPoint) Look();
}

Vec3 PlatformControllerNEW::CalculatePlatformMovement() {
    // Covers the whole distance in one frame, so speed, easing, waits and the end of the path play
    // no part while a target is set.
    if (const platform::SceneObject* target = followTarget.Get())
        return target->GetTransform().Position() - GetTransform().Position();
    return StepAlongPath();
}

void PlatformControllerNEW::ReachedLastWaypoint() {
    if (!isLoop) {
        isFinishedWays = true;
        // This runs inside `StepAlongPath`, so the rest of the current late frame still follows
        // and can carry the platform onto the last point.
        SetEnabled(false);
        return;
    }
    if (cyclic) return;  // the index wraps on the next step: on from the last point to the first
    if (platform::AudioSource* source = ASource.Get()) source->PlayOneShot(soundEndPoint, 1.0f);
    TurnBack();
    lookTempStop = true;
    // Cancels the half turn of the new direction: heading right gives 0, then heading left gives
    // 180 + 180 = 360, the same facing.
    isReverseMoving = !isReverseMoving;
    Invoke("AllowLookAgain", 0.1f);
}

void PlatformControllerNEW::Look() {
    if (lookTempStop) return;
    const int n = static_cast<int>(globalWaypoints.size());
    // Also covers an empty path, where index 0 is already out of range.
    if (fromWaypointIndex < 0 || fromWaypointIndex >= n || toWaypointIndex < 0 || toWaypointIndex >= n)
        return;
    const Vec3 delta = globalWaypoints[toWaypointIndex] - globalWaypoints[fromWaypointIndex];
    // Two equal waypoints give no direction, so the present rotation is kept.
    if (delta.SqrLength() == 0.0f) return;
    const Vec3 direction = delta.Normalized();
    const float angle = std::atan2(direction.y, direction.x) * platform::kRad2Deg;
    const Vec3 euler = GetTransform().EulerAngles();
    float current = std::fmod(euler.z, 360.0f);
    // `fmod` keeps the sign of its first argument: -90 stays -90 and becomes 270 here.
    if (current < 0.0f) current += 360.0f;
    // From 40 toward 90 at `speedLook` 0.5 this gives 65; at 1 it gives the target angle at once.
    const float z = current + (angle - current) * std::clamp(speedLook, 0.0f, 1.0f);
    GetTransform().SetEulerAngles({euler.x, euler.y, z + lookAtOffset + (isReverseMoving ? 180.0f : 0.0f)});
}
