#pragma once

#include "platform/math/vec.h"

namespace platform {

class Transform;

/// A 2D affine map: world = t + ex * local.x + ey * local.y. The projection of a transform's full
/// 3D pose onto the view plane, so yaw 180 and negative scales mirror.
struct Affine2 {
    Vec2 ex{1.0f, 0.0f};
    Vec2 ey{0.0f, 1.0f};
    Vec2 t;

    [[nodiscard]] constexpr Vec2 Apply(Vec2 p) const { return t + ex * p.x + ey * p.y; }
    [[nodiscard]] constexpr Vec2 ApplyLinear(Vec2 p) const { return ex * p.x + ey * p.y; }
    /// The largest stretch of a unit length (circles grow with it).
    [[nodiscard]] float MaxScale() const;
    /// Determinant of the linear part: negative when the map mirrors.
    [[nodiscard]] constexpr float Determinant() const { return ex.x * ey.y - ey.x * ex.y; }
    /// The world map of a transform (position, rotation and scale down its hierarchy).
    [[nodiscard]] static Affine2 Of(const Transform& transform);
};

}  // namespace platform
