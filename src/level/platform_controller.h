#pragma once

#include <vector>

#include "level/passenger_platform.h"

/// The plain moving platform: waypoints listed relative to its start, always running; a ring when
/// `cyclic`, else back and forth.
class PlatformController final : public PassengerPlatform {
public:
    /// Relative to the platform's position on its first frame.
    std::vector<platform::Vec3> localWaypoints;

    static void Describe(platform::TypeInfo<PlatformController>& type);

    /// This frame's displacement in world units.
    platform::Vec3 CalculatePlatformMovement() { return StepAlongPath(); }

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;
    void ReachedLastWaypoint() override;
};
