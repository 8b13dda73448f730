/*
 * Moves a traveller round a closed ring of points, one segment at a time. The caller keeps the
 * indices and progress between calls, and only the returned position is eased.
 */
#include "level/waypoint_path.h"

#include <cmath>

float EaseWaypoints(float x, float easeAmount) {
    const float a = easeAmount + 1.0f;
    const float xa = std::pow(x, a);
    const float denominator = xa + std::pow(1.0f - x, a);
    // With easeAmount 1, x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1.
    return denominator > 0.0f ? xa / denominator : x;
}

WaypointStep StepWaypoints(const std::vector<platform::Vec3>& points, int& fromIndex, int& toIndex,
                           float& percent, float distance, float easeAmount) {
    const int n = static_cast<int>(points.size());
    // An arrival can leave the index at n; this wraps it to 0, and -1 of 4 points to 3.
    fromIndex = ((fromIndex % n) + n) % n;
    toIndex = (fromIndex + 1) % n;
    const platform::Vec3 from = points[fromIndex];
    const platform::Vec3 to = points[toIndex];
    const float length = platform::Distance(from, to);
    // Distance left over past the segment's end is dropped, not carried into the next one.
    percent = length > 0.0f ? platform::Clamp01(percent + distance / length) : 1.0f;
    const float eased = platform::Clamp01(EaseWaypoints(percent, easeAmount));
    WaypointStep step{from + (to - from) * eased, false};
    if (percent >= 1.0f) {
        percent = 0.0f;
        ++fromIndex;
        step.arrived = true;
    }
    return step;
}
