/*
 * Keeps a rigid body's plain fields and its Box2D body in agreement. ApplySettings compares the
 * fields with m_applied, the values last pushed, and sends only the differences; the physics step
 * calls it, and so do the velocity setters and force calls here. SetBodyLink attaches and detaches
 * the body, and while there is none the velocities live in m_velocity and m_angularVelocity.
 */
#include "platform/physics/rigidbody.h"

#include <box2d/b2_body.h>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

void Rigidbody::Describe(TypeInfo<Rigidbody>& type) {
    type.Field("bodyType", &Rigidbody::bodyType, {"Dynamic", "Kinematic", "Static"})
        .Field("mass", &Rigidbody::mass)
        .Field("gravityScale", &Rigidbody::gravityScale)
        .Field("linearDrag", &Rigidbody::linearDrag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::OnEnable() {
    // Set before joining, because ApplySettings calls through m_world once a link arrives.
    m_world = &PhysicsWorld::Install(GetScene());
    m_world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (m_world) m_world->RemoveRigidbody(*this);
}

void Rigidbody::SetBodyLink(detail::PhysicsBody* link) {
    // The velocities are read from the old body, so the caller must unlink before destroying it;
    // the next link resumes with them.
    if (m_link && !link) {
        m_velocity = detail::FromB2(m_link->body->GetLinearVelocity());
        m_angularVelocity = m_link->body->GetAngularVelocity() * kRad2Deg;
    }
    m_link = link;
    m_applied = Applied{};
    m_applied.bodyType = BodyType::Static;  // a new link's body starts static
    if (!m_link) return;
    // The type must be pushed before the velocities: Box2D ignores a velocity set on a static
    // body, which is what a new link starts with.
    ApplySettings();
    m_link->body->SetLinearVelocity(detail::ToB2(m_velocity));
    m_link->body->SetAngularVelocity(m_angularVelocity * kDeg2Rad);
}

void Rigidbody::ApplySettings() {
    if (!m_link) return;
    b2Body& body = *m_link->body;
    bool massChanged = false;
    if (bodyType != m_applied.bodyType) {
        m_applied.bodyType = bodyType;
        body.SetType(ToB2(bodyType));
        m_world->OnBodyTypeChanged(*m_link);
        massChanged = true;
    }
    if (freezeRotation != m_applied.freezeRotation) {
        m_applied.freezeRotation = freezeRotation;
        body.SetFixedRotation(freezeRotation);
        massChanged = true;
    }
    if (mass != m_applied.mass) {
        m_applied.mass = mass;
        massChanged = true;
    }
    if (gravityScale != m_applied.gravityScale) {
        m_applied.gravityScale = gravityScale;
        body.SetGravityScale(gravityScale);
    }
    if (linearDrag != m_applied.linearDrag) {
        m_applied.linearDrag = linearDrag;
        body.SetLinearDamping(linearDrag);
    }
    if (angularDrag != m_applied.angularDrag) {
        m_applied.angularDrag = angularDrag;
        body.SetAngularDamping(angularDrag);
    }
    // Last, and once for all changes: Box2D recomputes the mass from the fixtures in SetType and
    // SetFixedRotation, which would overwrite a mass applied earlier.
    if (massChanged) m_world->ApplyMass(*m_link);
}

Vec2 Rigidbody::Velocity() const {
    return m_link ? detail::FromB2(m_link->body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (!m_link) return;
    ApplySettings();
    m_link->body->SetLinearVelocity(detail::ToB2(velocity));
}

float Rigidbody::AngularVelocity() const {
    return m_link ? m_link->body->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (!m_link) return;
    ApplySettings();
    m_link->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Without a link the push is lost, not held as a velocity is. Settings go first so that a mass
// just written counts: with mass 2, an impulse of (4, 0) adds 2 units/s.
void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (!m_link) return;
    ApplySettings();
    if (mode == ForceMode::Force) {
        m_link->body->ApplyForceToCenter(detail::ToB2(force), true);
    } else {
        m_link->body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    }
}

void Rigidbody::AddRelativeForce(Vec2 localForce, ForceMode mode) {
    // The turned vector loses its z: at a yaw of 90 degrees, a push along +x has almost nothing
    // left in the plane.
    AddForce(GetTransform().TransformDirection(Vec3(localForce)).xy(), mode);
}

void Rigidbody::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!m_link) return;
    ApplySettings();
    if (mode == ForceMode::Force) {
        m_link->body->ApplyForce(detail::ToB2(force), detail::ToB2(worldPoint), true);
    } else {
        m_link->body->ApplyLinearImpulse(detail::ToB2(force), detail::ToB2(worldPoint), true);
    }
}

// Torque is passed on without the degree conversion that angular velocity gets. Applying settings
// first lets a freezeRotation just written take effect, after which the body does not turn.
void Rigidbody::AddTorque(float torque, ForceMode mode) {
    if (!m_link) return;
    ApplySettings();
    if (mode == ForceMode::Force) {
        m_link->body->ApplyTorque(torque, true);
    } else {
        m_link->body->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody::IsSleeping() const {
    return m_link && !m_link->body->IsAwake();
}

void Rigidbody::WakeUp() {
    if (m_link) m_link->body->SetAwake(true);
}

}  // namespace platform
