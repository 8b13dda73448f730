#pragma once

#include "platform/math/vec.h"

namespace platform {

/// Sine and cosine of an angle in degrees, exact at multiples of 90 degrees so that facing flips
/// (yaw 0 / 180) leave exact zeros in the quaternion.
void SinCosDegrees(float degrees, float& s, float& c);

/// A full 3D rotation (unit quaternion, x y z w). Euler angles are in degrees and apply z first,
/// then x, then y (roll in the view plane, then pitch, then yaw), the usual order for 2D games
/// built on a 3D transform: a yaw of 180 degrees mirrors about the vertical axis.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    [[nodiscard]] static Quat Euler(float xDeg, float yDeg, float zDeg);
    [[nodiscard]] static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Rotation by `degrees` about a unit axis.
    [[nodiscard]] static Quat AngleAxis(float degrees, Vec3 axis);

    /// Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 EulerAngles() const;
    [[nodiscard]] Quat Normalized() const;
    [[nodiscard]] Quat Inverse() const { return {-x, -y, -z, w}; }

    [[nodiscard]] constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    [[nodiscard]] Vec3 Rotate(Vec3 v) const;
    [[nodiscard]] Vec3 operator*(Vec3 v) const { return Rotate(v); }
};

/// Angle between two rotations in degrees.
[[nodiscard]] float Angle(const Quat& a, const Quat& b);

}  // namespace platform
