#pragma once

#include <vector>

#include "platform/math/vec.h"

/// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1: 0 is linear, larger starts and ends slower.
[[nodiscard]] float EaseWaypoints(float x, float easeAmount);

/// One frame of travel along waypoints, shared by the platforms, the waypoint mover and the
/// pendulum's swing.
struct WaypointStep {
    /// Where the traveller belongs now, from the points as they were before any turn-back.
    platform::Vec3 target;
    /// The segment ended this frame: `percent` is back at 0 and `fromIndex` moved on.
    bool arrived = false;
};

/// Advances `percent` by `distance` world units along the segment from `fromIndex` (wrapped into
/// range) to the next point, eased. Needs at least two points; two points on one spot arrive at
/// once.
[[nodiscard]] WaypointStep StepWaypoints(const std::vector<platform::Vec3>& points, int& fromIndex,
                                         int& toIndex, float& percent, float distance, float easeAmount);
