/*
 * Computes a shooting angle in degrees and also keeps it in the shared static shootAngle, which
 * each call overwrites.
 */
#include "enemies/aim_helper_enemy.h"

#include <cmath>
#include <numbers>

#include "platform/core/transform.h"

float AimHelperEnemy::Aim(const platform::Transform& fromPos, const platform::Transform& toPos,
                          bool /*isFacingRight*/) {
    const platform::Vec3 from = fromPos.Position();
    const platform::Vec3 to = toPos.Position();
    const float dx = to.x - from.x;
    const float dy = to.y + offsetTargetY - from.y;
    // A target 1 left and 1 up gives atan2(1, -1), so 135 degrees.
    shootAngle = std::sqrt(dx * dx + dy * dy) <= 0.00001f
                     ? 0.0f
                     : std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    return shootAngle;
}
