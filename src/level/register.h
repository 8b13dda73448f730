#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the level objects' behaviours.
void RegisterLevelTypes(platform::TypeRegistry& registry);
