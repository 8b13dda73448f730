#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"

class b2Joint;

namespace platform {

class PhysicsWorld;
class Rigidbody;

/// A spring between this object's `Rigidbody` and another body (or a fixed world point). It exists
/// while the behaviour is enabled on an active object and both bodies are in the world; a body that
/// leaves the world drops the spring until it comes back. Fields are read when the spring is made.
class SpringJoint final : public Behaviour {
public:
    /// The other end; absent: `connectedAnchor` is a fixed world point.
    Ref<Rigidbody> connectedBody;
    /// This end, in this object's local space.
    Vec2 anchor;
    /// The other end, in the connected body's local space (or world space without one).
    Vec2 connectedAnchor;
    /// Take the ends' distance when the spring is made as its rest length.
    bool autoConfigureDistance = true;
    /// Rest length in world units.
    float distance = 1.0f;
    /// Oscillations per second; 0 makes a rigid rod of length `distance`.
    float frequency = 1.0f;
    /// 0 = no damping, 1 = critical.
    float dampingRatio = 0.0f;
    /// Whether the two bodies still collide with each other.
    bool enableCollision = false;

    static void Describe(TypeInfo<SpringJoint>& type);

    /// True while the spring acts.
    [[nodiscard]] bool IsConnected() const { return m_joint != nullptr; }

    // Engine only.
    [[nodiscard]] b2Joint* JointLink() const { return m_joint; }
    void SetJointLink(b2Joint* joint) { m_joint = joint; }
    /// Whether the spring was enabled without a connected body: a connected body that dies later
    /// must not turn it into a spring to a world point.
    [[nodiscard]] bool AnchoredToWorld() const { return m_toWorld; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    b2Joint* m_joint = nullptr;
    PhysicsWorld* m_world = nullptr;
    bool m_toWorld = true;
};

}  // namespace platform
