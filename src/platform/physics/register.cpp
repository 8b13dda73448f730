/*
 * Enters the physics components in a type registry under their class names, giving Collider as the
 * base of its four shapes; Rigidbody, Collider and SpringJoint go in without a base argument.
 */
#include "platform/physics/register.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spring_joint.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider, Collider>("BoxCollider");
    registry.Register<CircleCollider, Collider>("CircleCollider");
    registry.Register<PolygonCollider, Collider>("PolygonCollider");
    registry.Register<EdgeCollider, Collider>("EdgeCollider");
    registry.Register<SpringJoint>("SpringJoint");
}

}  // namespace platform
