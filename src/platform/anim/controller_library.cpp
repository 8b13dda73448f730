/*
 * Loads controllers by name on first request and keeps every outcome, failures included, in a map.
 */
#include "platform/anim/controller_library.h"

#include "platform/anim/load_controller.h"
#include "platform/log/log.h"

namespace platform {

AnimControllerLibrary::AnimControllerLibrary(std::string contentRoot, Log* log)
    : m_root(std::move(contentRoot)), m_log(log) {}

AnimControllerRef AnimControllerLibrary::Get(std::string_view name) {
    if (const auto it = m_cache.find(name); it != m_cache.end()) return it->second;
    AnimLoadResult result = LoadAnimatorControllerFile(m_root, name);
    if (!result.Ok() && m_log) {
        for (const AnimLoadError& e : result.errors)
            m_log->Error(e.ToString());
    }
    // A failed load is stored as null, so later calls neither read the file nor log again.
    return m_cache.emplace(std::string(name), result.controller).first->second;
}

void AnimControllerLibrary::Add(std::string name, AnimControllerRef controller) {
    // Replaces only the map entry; holders of the earlier controller keep theirs.
    m_cache[std::move(name)] = std::move(controller);
}

}  // namespace platform
