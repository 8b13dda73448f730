#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/physics/physics_types.h"

namespace platform {

class PhysicsWorld;
namespace detail {
struct PhysicsBody;
}

/// Makes its object a rigid body: the object's colliders become its fixtures. A dynamic body is
/// moved by the physics step and writes its object's transform after each step; kinematic and
/// static bodies follow their transform when code moves it (a kinematic body also moves by its
/// velocity). Disabling the behaviour turns the object's colliders back into static ones.
///
/// The fields may be written at any time; they take effect at the next call on this body or the
/// next physics step, whichever comes first.
class Rigidbody final : public Behaviour {
public:
    BodyType bodyType = BodyType::Dynamic;
    /// Mass in kilograms-like units, independent of the colliders' area (values <= 0 read as 1e-4).
    float mass = 1.0f;
    /// Multiplies the world's gravity for this body.
    float gravityScale = 1.0f;
    /// Velocity damping per second, linear and angular.
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    /// The body never turns.
    bool freezeRotation = false;

    static void Describe(TypeInfo<Rigidbody>& type);

    // Legal at any time; while the object is inactive the values wait for the body to exist.
    /// World units per second.
    [[nodiscard]] Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    [[nodiscard]] float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    [[nodiscard]] bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
    /// Kinematic, or back to dynamic.
    void SetKinematic(bool kinematic) { bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

    /// A world-space force (mass x units/s^2): `Force` accumulates and is applied over the next
    /// physics step, then cleared; `Impulse` (mass x units/s) changes the velocity at once. Only
    /// dynamic bodies respond.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    /// A force along the object's own axes (a yaw of 180 degrees turns +x to world -x).
    void AddRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    /// A world force at a world point: it also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Torque (mass x units^2/s^2, counter-clockwise), or an angular impulse.
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    // Engine only.
    [[nodiscard]] detail::PhysicsBody* BodyLink() const { return m_link; }
    void SetBodyLink(detail::PhysicsBody* link);
    /// Pushes fields that changed since the last call to the physics body.
    void ApplySettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Applied {
        BodyType bodyType = BodyType::Static;
        float mass = -1.0f;
        float gravityScale = 0.0f;
        float linearDrag = -1.0f;
        float angularDrag = -1.0f;
        bool freezeRotation = false;
    };
    detail::PhysicsBody* m_link = nullptr;
    PhysicsWorld* m_world = nullptr;
    Applied m_applied;
    // Held while the body is out of the world.
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;
};

}  // namespace platform
