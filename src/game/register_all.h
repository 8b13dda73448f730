#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers every behaviour class of the game (each folder's own table) with the engine.
void RegisterGameTypes(platform::TypeRegistry& registry);
