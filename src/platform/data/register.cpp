/*
 * Makes `LevelMapInfo` known to a type registry under its own name.
 */
#include "platform/data/register.h"

#include "platform/core/type_registry.h"
#include "platform/data/level_map_info.h"

namespace platform {

void RegisterDataTypes(TypeRegistry& registry) {
    registry.Register<LevelMapInfo>("LevelMapInfo");
}

}  // namespace platform
