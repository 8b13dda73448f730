#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the game-flow behaviours: the game manager, the level bootstrap, the game-wide
/// settings and the floating texts.
void RegisterGameFlowTypes(platform::TypeRegistry& registry);
