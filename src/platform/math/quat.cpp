/*
 * Builds, applies and reads back rotations held as unit quaternions, with angles given in degrees.
 * Euler and AngleAxis halve each angle and take its sine and cosine from SinCosDegrees, which
 * keeps quarter turns exact. Rotate and EulerAngles rely on unit length, which Normalized restores
 * after drift.
 */
#include "platform/math/quat.h"

#include <cmath>

namespace platform {

void SinCosDegrees(float degrees, float& s, float& c) {
    const float wrapped = Repeat(degrees, 360.0f);
    const float quarter = wrapped / 90.0f;
    if (quarter == std::floor(quarter)) {
        static constexpr float kSin[] = {0, 1, 0, -1};
        static constexpr float kCos[] = {1, 0, -1, 0};
        // Rounding in Repeat can leave exactly 360, which makes quarter 4; the modulo maps that to
        // entry 0. For -90 degrees, wrapped is 270 and entry 3 gives sine -1 and cosine 0.
        const int i = static_cast<int>(quarter) % 4;
        s = kSin[i];
        c = kCos[i];
        return;
    }
    const double rad = static_cast<double>(wrapped) * std::numbers::pi / 180.0;
    s = static_cast<float>(std::sin(rad));
    c = static_cast<float>(std::cos(rad));
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    float sx, cx, sy, cy, sz, cz;
    SinCosDegrees(xDeg * 0.5f, sx, cx);
    SinCosDegrees(yDeg * 0.5f, sy, cy);
    SinCosDegrees(zDeg * 0.5f, sz, cz);
    const Quat qx{sx, 0, 0, cx};
    const Quat qy{0, sy, 0, cy};
    const Quat qz{0, 0, sz, cz};
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    float s, c;
    SinCosDegrees(degrees * 0.5f, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quat Quat::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    // Tiny negative noise must read as 0, not 359.99999.
    if (r > 359.9999f || r < 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of qy * qx * qz (rotation matrix R = Ry Rx Rz).
    const float sinX = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // With x near 90 or -90 degrees the y and z turns share one axis and only their combination
    // can be recovered, so z is set to 0 and y carries it all.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ey = -ey;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so fabs makes both give one angle; min keeps a rounded value
    // above 1 out of acos.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace platform
