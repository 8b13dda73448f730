#pragma once

namespace platform {

class TypeRegistry;

/// Registers the render components: "Renderer" (abstract), "SpriteRenderer", "LineRenderer",
/// "ParticleEmitter", "TileMapRenderer", "TrailEffect", "Camera". Call once at start-up, before
/// any content is loaded.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
