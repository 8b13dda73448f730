#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the pickups, item blocks and treasure boxes, and the gates, switches and teleports.
void RegisterPickupAndGateTypes(platform::TypeRegistry& registry);
