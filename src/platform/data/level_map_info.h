#pragma once

#include <string>

#include "platform/core/behaviour.h"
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

    /// `bounds` placed at the object's world position (the map is never rotated or scaled).
    [[nodiscard]] Rect WorldBounds() const;
};

}  // namespace platform
