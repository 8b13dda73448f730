#pragma once

#include <array>
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/math/affine2.h"
#include "platform/math/vec.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// How a rigid body moves: by forces and gravity (Dynamic), only by its velocity or by code
/// (Kinematic), or not at all (Static).
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

/// How `Rigidbody::AddForce` applies its value. `Force` accumulates until the next physics step and
/// is applied over that step (an impulse of force x step); `Impulse` changes the velocity at once.
enum class ForceMode { Force = 0, Impulse = 1 };

/// One hit of a ray, line or shape cast. Tests false when nothing was hit.
struct RaycastHit {
    /// The collider hit; absent once it is destroyed, so a stored hit never dangles.
    Ref<Collider> collider;
    /// World point of the hit. For a cast that starts inside a collider: the point of that
    /// collider nearest the cast's origin (the origin itself when it lies inside).
    Vec2 point;
    /// Unit surface normal at the hit, pointing out of the collider toward the caster; for a cast
    /// that starts inside a collider, the reverse of the cast direction.
    Vec2 normal;
    /// World units along the cast direction from its origin; 0 when it starts inside.
    float distance = 0.0f;
    /// `distance` / the cast's length (0 for casts of length 0 or of unlimited length).
    float fraction = 0.0f;

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(collider); }
};

/// A solid contact that has just begun, as seen from one of its two colliders. Valid only during
/// the `OnCollisionBegin` call.
struct Collision {
    /// The other collider and its rigid body (null when it has none).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The receiving object's own collider.
    Collider* ownCollider = nullptr;
    /// World contact points (1 or 2).
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    /// Unit normal pointing from the other collider toward the receiving one.
    Vec2 normal;
    /// Velocity of the other body relative to the receiving one at the first contact point,
    /// units/s, taken before the step resolved the contact.
    Vec2 relativeVelocity;
};

}  // namespace platform
