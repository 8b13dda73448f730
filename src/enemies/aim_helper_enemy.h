#pragma once

namespace platform {
class Transform;
}

/// The angle from a shooter to its target.
class AimHelperEnemy {
public:
    /// Height added to the target's position, world units.
    static inline float offsetTargetY = 0.0f;
    /// Degrees: the last angle computed.
    static inline float shootAngle = 0.0f;

    /// Degrees, counter-clockwise from +x, from `fromPos` to `toPos` raised by `offsetTargetY`
    /// (0 when they coincide). The facing is not used.
    static float Aim(const platform::Transform& fromPos, const platform::Transform& toPos,
                     bool isFacingRight);
};
