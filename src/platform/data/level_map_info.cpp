/*
 * Shifts a map's local rectangle by its object's world x and y; rotation and scale play no part.
 */
#include "platform/data/level_map_info.h"

#include "platform/core/transform.h"

namespace platform {

Rect LevelMapInfo::WorldBounds() const {
    const Vec3 p = GetTransform().Position();
    return {bounds.min + Vec2{p.x, p.y}, bounds.max + Vec2{p.x, p.y}};
}

}  // namespace platform
