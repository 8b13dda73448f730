/*
 * Fetches the library the engine holds as a service, registering an empty one first when there is
 * none.
 */
#include "game/level_map_library.h"

#include <memory>

#include "platform/core/engine.h"

LevelMapLibrary& LevelMapLibrary::Of(platform::Engine& engine) {
    if (LevelMapLibrary* library = engine.Service<LevelMapLibrary>()) return *library;
    return engine.SetService(std::make_unique<LevelMapLibrary>());
}
