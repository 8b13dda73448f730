/*
 * Fetches the engine's shared `ResourceResolvers`, installing an empty one on first use, so
 * callers need no set order.
 */
#include "platform/data/resource_resolvers.h"

#include <memory>

#include "platform/core/engine.h"

namespace platform {

ResourceResolvers& ResourceResolvers::Of(Engine& engine) {
    if (ResourceResolvers* existing = engine.Service<ResourceResolvers>()) return *existing;
    return engine.SetService(std::make_unique<ResourceResolvers>());
}

}  // namespace platform
