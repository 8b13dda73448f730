/*
 * Ties a spring's life in the physics world to the behaviour being enabled: enabling adds it to
 * the scene's world, disabling removes it.
 */
#include "platform/physics/spring_joint.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

void SpringJoint::Describe(TypeInfo<SpringJoint>& type) {
    type.Field("connectedBody", &SpringJoint::connectedBody)
        .Field("anchor", &SpringJoint::anchor)
        .Field("connectedAnchor", &SpringJoint::connectedAnchor)
        .Field("autoConfigureDistance", &SpringJoint::autoConfigureDistance)
        .Field("distance", &SpringJoint::distance)
        .Field("frequency", &SpringJoint::frequency)
        .Field("dampingRatio", &SpringJoint::dampingRatio)
        .Field("enableCollision", &SpringJoint::enableCollision);
}

void SpringJoint::OnEnable() {
    m_world = &PhysicsWorld::Install(GetScene());
    // Set before AddJoint, so the flag already holds for this enabling if the world reads it
    // there.
    m_toWorld = !connectedBody;
    m_world->AddJoint(*this);
}

void SpringJoint::OnDisable() {
    // The pointer stays null until the first OnEnable.
    if (m_world) m_world->RemoveJoint(*this);
}

}  // namespace platform
