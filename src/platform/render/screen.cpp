/*
 * Finds the engine's `Screen` service, or registers a default one if there is none.
 */
#include "platform/render/screen.h"

#include <memory>

#include "platform/core/engine.h"

namespace platform {

Screen& Screen::Of(Engine& engine) {
    if (Screen* s = engine.Service<Screen>()) return *s;
    return engine.SetService(std::make_unique<Screen>());
}

}  // namespace platform
