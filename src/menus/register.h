#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the scene chain's classes: the main menu, the scene loaders and the story comics.
void RegisterMenuTypes(platform::TypeRegistry& registry);
