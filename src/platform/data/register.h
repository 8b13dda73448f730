#pragma once

namespace platform {

class TypeRegistry;

/// Registers the components the content loader puts on scene objects: "LevelMapInfo". Call once
/// at start-up, before any content is loaded.
void RegisterDataTypes(TypeRegistry& registry);

}  // namespace platform
