#pragma once

namespace platform {

class TypeRegistry;

/// Registers "CameraShake" (added to the main camera by `ScreenShake`; designers need not place it).
/// Call once at start-up, after `RegisterRenderTypes`.
void RegisterServicesTypes(TypeRegistry& registry);

}  // namespace platform
