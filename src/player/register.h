#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the player folder's behaviours.
void RegisterPlayerTypes(platform::TypeRegistry& registry);
