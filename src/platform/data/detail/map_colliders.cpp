#include "platform/core/scene_object.h"
#include "platform/data/detail/map_template.h"

namespace platform::data_detail {

// The physics room's colliders take these shapes once it lands; until then a map builds without
// them.
void AddStaticColliders(SceneObject& object, const std::vector<tiled::CollisionShape>& shapes) {
    (void)object;
    (void)shapes;
}

bool ApplyPlacementSize(SceneObject& copy, Vec2 size) {
    (void)copy;
    (void)size;
    return false;
}

}  // namespace platform::data_detail
