#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the enemies' behaviours, projectiles included.
void RegisterEnemyTypes(platform::TypeRegistry& registry);
