#pragma once

namespace platform {

class TypeRegistry;

/// Registers the physics components by name ("Rigidbody", "BoxCollider", ...) for templates,
/// scenes and level maps. Call once at start-up, before anything is loaded.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace platform
