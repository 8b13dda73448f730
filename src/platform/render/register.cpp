/*
 * Enters the render components in the type registry under their string names, giving the drawable
 * ones Renderer as their base.
 */
#include "platform/render/register.h"

#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"
#include "platform/render/trail_effect.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Goes first, so the base is already registered when the types below name it. Camera names no
    // base because it isn't a Renderer.
    registry.Register<Renderer>("Renderer");
    registry.Register<SpriteRenderer, Renderer>("SpriteRenderer");
    registry.Register<LineRenderer, Renderer>("LineRenderer");
    registry.Register<ParticleEmitter, Renderer>("ParticleEmitter");
    registry.Register<TileMapRenderer, Renderer>("TileMapRenderer");
    registry.Register<TrailEffect, Renderer>("TrailEffect");
    registry.Register<Camera>("Camera");
}

}  // namespace platform
