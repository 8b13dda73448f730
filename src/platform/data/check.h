#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/content_error.h"

namespace platform {

class Engine;

struct ContentCheck {
    /// Every problem found, each once, in the order the files were read.
    std::vector<ContentError> errors;
    /// Error and warning lines the engine logged meanwhile, "error: ..." or "warning: ..." (the art,
    /// sound and animation libraries report their own files there).
    std::vector<std::string> logged;
    int scenes = 0;
    int templates = 0;
    int levelMaps = 0;

    [[nodiscard]] bool Ok() const { return errors.empty() && logged.empty(); }
};

/// Loads `game.json`, every scene (`scenes/*.json`), template (`templates/**/*.json`) and level map
/// (`resources/**/*.tmj`) of the content folder and builds each once, where no hook runs, so that
/// every problem is reported at once. `prepare` runs on the fresh headless engine first: it
/// registers the behaviour classes and installs the resource libraries and their resolvers.
[[nodiscard]] ContentCheck CheckContent(const std::string& contentFolder,
                                        const std::function<void(Engine&)>& prepare);

}  // namespace platform
