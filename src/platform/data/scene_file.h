#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/content_error.h"

namespace platform {

class Engine;
class Resources;
class Scene;

/// "scenes/<name>.json".
[[nodiscard]] std::string SceneFilePath(std::string_view sceneName);

/// Builds the scene file of `sceneName` into `scene`: `{"objects": [<scene object>, ...]}`, the
/// same objects as templates, with references by path starting at a root object's name
/// ("Canvas/HUD/Coins"). Hooks are held until the whole file is built. On any error nothing of it
/// stays in the scene and the errors are returned.
[[nodiscard]] std::vector<ContentError> BuildSceneFile(Scene& scene, Resources& resources,
                                                       std::string_view sceneName);
/// The same from text; `file` names it in errors.
[[nodiscard]] std::vector<ContentError> BuildSceneText(Scene& scene, Resources& resources,
                                                       std::string_view text, const std::string& file);

/// Adds `sceneName` to the engine's build list; loading it builds its file then (so an edited
/// scene shows on its next load), and errors go to the log, leaving the scene empty.
int AddSceneFile(Engine& engine, Resources& resources, const std::string& sceneName);

}  // namespace platform
