#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"

namespace platform {

/// On the root of every copy of a level map: what the map covers, for whoever needs the level's
/// extent (the camera limits when the map sets none).
class LevelMapInfo final : public Behaviour {
public:
    /// The map's rectangle in world units relative to this object: (0, 0) to (width, height).
    Rect bounds;
    /// The map file as errors name it ("content/resources/LevelMap/Final Level/Level Map 3.tmj").
    std::string file;

    /// A copy of a template that one Tiled object of the map asked for.
    struct PlacedCopy {
        /// The Tiled object's id.
        int id = 0;
        /// The template copied ("Checkpoint", "Enemies/Walker").
        std::string templateName;
        /// Absent once the copy is destroyed.
        Ref<SceneObject> object;
    };
    /// Every copy the map made, in map order (layers in draw order, objects as Tiled wrote them).
    std::vector<PlacedCopy> placedCopies;

    /// `bounds` placed at the object's world position (the map is never rotated or scaled).
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace platform
