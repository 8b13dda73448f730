#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the moving platforms, traps and hazards (after the player's classes: the platforms
/// derive from its ray controller).
void RegisterPlatformAndTrapTypes(platform::TypeRegistry& registry);
