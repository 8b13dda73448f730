/*
 * Provides the scalar helpers, vectors, colour, rectangle and smoothing step that the math and
 * physics code builds on. The types are plain values: arithmetic returns new copies, while the
 * compound assignments and SmoothDamp's velocity argument write to the caller's object. Scalar
 * Clamp sits under the clamped interpolations, Repeat and the vector Angle, so it has to be
 * declared ahead of them. Comparison with == is exact on the types here; Approximately is the
 * tolerant test, for single floats.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

/// +1 for x >= 0 and -1 otherwise: zero counts as positive.
[[nodiscard]] constexpr float Sign(float x) {
    return x >= 0.0f ? 1.0f : -1.0f;
}
[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
    // Clamping t keeps the result between a and b, so t = 1.5 gives the same as t = 1;
    // LerpUnclamped extrapolates instead.
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) {
    // Snapping inside the last step stops the value from swinging around the target. Going from 0
    // to 10 by 3 gives 3, 6, 9, then 10. A negative maxDelta fails this test and moves away from
    // the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
/// Wraps t into [0, length).
[[nodiscard]] inline float Repeat(float t, float length) {
    // floor rounds toward minus infinity, so negative input wraps upward: for t = -90 and length
    // 360 it yields -1, and -90 + 360 = 270. The clamp absorbs rounding error at the ends. length
    // must not be 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
/// Ping-pongs t between 0 and length.
[[nodiscard]] inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave with a period of twice the length. With length 3, t = 4 stays 4 after Repeat
    // and gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::fabs(t - length);
}
[[nodiscard]] inline bool Approximately(float a, float b) {
    // The tolerance is a fixed 1e-6 while both magnitudes are at most 1 and grows with the larger
    // one beyond that: around 1000 it is about 0.001. The fixed part lets values near zero compare
    // equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
    /// Unit vector, or zero for a vector shorter than 1e-5.
    [[nodiscard]] Vec2 Normalized() const {
        const float len = Length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}
[[nodiscard]] constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// The z component of the 3D cross product, positive when b lies counter-clockwise of a: (1,0) and
// (0,1) give 1. The polygon splitter reads its sign as a left or right turn.
[[nodiscard]] constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
[[nodiscard]] inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
/// Unsigned angle between two vectors in degrees, 0..180.
[[nodiscard]] inline float Angle(Vec2 from, Vec2 to) {
    // One square root of the product replaces two separate lengths.
    const float denom = std::sqrt(from.SqrLength() * to.SqrLength());
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}
[[nodiscard]] inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float len = d.Length();
    // The separate zero test matters for a negative maxDelta: without it, coincident points would
    // reach the division by len.
    if (len <= maxDelta || len == 0.0f) return target;
    // From (0,0) toward (3,4) with maxDelta 1, len is 5 and the result is (0.6, 0.8).
    return current + d / len * maxDelta;
}

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}  // NOLINT: 2D points lift to z = 0

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    /// Drops z.
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vec3 Normalized() const {
        const float len = Length();
        // Uses the same cutoff as Vec2: a vector too short to have a dependable direction becomes
        // zero, so callers must be ready for a result without unit length.
        return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
[[nodiscard]] constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
[[nodiscard]] constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // Right-handed: x cross y gives z. Swapping the arguments flips the sign, so their order
    // matters in Quat::Rotate.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
[[nodiscard]] inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
/// Component-wise product.
[[nodiscard]] constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
[[nodiscard]] inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = d.Length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

/// RGBA with float channels 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};
[[nodiscard]] inline Color Lerp(Color a, Color b, float t) {
    // Clamped once up front because the four channels share the same t. Alpha is blended like the
    // other channels, with no premultiplication.
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// An axis-aligned rectangle in world units.
struct Rect {
    // Contains and Overlaps assume min <= max on both axes, and nothing here enforces it.
    // FromCenter with a negative size yields a rectangle that contains no point.
    Vec2 min;
    Vec2 max;
    [[nodiscard]] constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr Vec2 Size() const { return max - min; }
    [[nodiscard]] constexpr Vec2 Extents() const { return (max - min) * 0.5f; }
    [[nodiscard]] constexpr bool Contains(Vec2 p) const {
        // Edges are inclusive, so a zero-size rectangle still contains its one point.
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
        // Touching counts as overlap: x ranges 0..1 and 1..2 meet at 1.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect FromCenter(Vec2 center, Vec2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
};

/// One step of critically damped smoothing of `current` toward `target`. `velocity` carries the
/// smoothing speed between frames (units/s). `smoothTime` and `deltaTime` in seconds; `maxSpeed` in
/// units/s (infinity for no limit). Never overshoots: reaching or passing the target returns it
/// exactly and zeroes the velocity.
[[nodiscard]] inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                      float deltaTime, float maxSpeed = INFINITY) {
    // The floor keeps omega finite when a caller passes 0 or a negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), the decay over this step. It is 1 when deltaTime is
    // 0, so such a step leaves the value where it was.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // When maxSpeed shortens change, the spring aims at a nearer point on the way to the target.
    // With infinite maxSpeed, newTarget equals target up to rounding.
    const float newTarget = current - change;
    // From 0 toward 10 at rest, with smoothTime 1 and deltaTime 0.5: omega = 2, x = 1, e is about
    // 0.368, change = -10 and k = -10. Velocity becomes about 7.37 and the result 10 - 20 * 0.368,
    // about 2.63.
    const float k = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * k) * e;
    float result = newTarget + (change + k) * e;
    // Both sides are true when a rising value has passed the target, and both false when a value
    // that began at or above it is now at or below it. The test uses the real target, not
    // newTarget.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace platform
