#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/anim/controller_asset.h"

namespace platform {

class Log;

/// The controllers of one content folder by name ("hero" is `<content>/anim/hero.json`), each
/// loaded once and shared by every animator that plays it. Loaders of templates and scenes
/// resolve "controller" fields through it.
class AnimControllerLibrary final {
public:
    /// `log` (may be null) receives load errors, once per name.
    explicit AnimControllerLibrary(std::string contentRoot, Log* log = nullptr);

    /// The controller, or null when the name is refused or the file is missing or bad (the
    /// errors are logged the first time, and the name is not retried).
    [[nodiscard]] AnimControllerRef Get(std::string_view name);
    /// Puts a controller under a name (tests, generated content); replaces any earlier one.
    void Add(std::string name, AnimControllerRef controller);
    [[nodiscard]] const std::string& ContentRoot() const { return m_root; }

private:
    std::string m_root;
    Log* m_log;
    std::map<std::string, AnimControllerRef, std::less<>> m_cache;  // null: failed to load
};

}  // namespace platform
