#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the menus' behaviours.
void RegisterUiTypes(platform::TypeRegistry& registry);
