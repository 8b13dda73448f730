#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/content_error.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace platform {

class Engine;

/// The game-wide settings of `content/game.json` that stay readable after loading. An engine
/// service, installed by `LoadGameSettings`; the defaults are what an empty file gives.
struct GameSettings {
    /// Seconds per tick and per physics step.
    float tickSeconds = 1.0f / 60.0f;
    float physicsStepSeconds = 0.02f;
    /// World units per second squared.
    Vec2 gravity{0.0f, -9.81f};
    /// Back to front.
    std::vector<std::string> sortingLayers;
    /// The tags objects may carry; empty allows any.
    std::vector<std::string> tags;
    /// Scene names by build index.
    std::vector<std::string> scenes;
    /// Keyboard bindings by action ("keyJump" -> Space).
    std::map<std::string, Key, std::less<>> keys;
    /// The behaviour a level map's root gets when the map names none (its `root` property).
    std::string levelMapBehaviour;

    /// The key bound to `action`, or `fallback` when game.json binds none.
    [[nodiscard]] Key KeyFor(std::string_view action, Key fallback = Key::None) const;
};

/// Reads `<contentFolder>/game.json` and applies it to `engine`: layer names and the collision
/// matrix, tick length and physics step, sorting layers, the pad mapping; installs `GameSettings`,
/// a `Resources` service on `contentFolder` (unless one is installed) and adds the scenes of the
/// build order (`scenes/<name>.json`) with `Engine::AddScene`. Call once at start-up, after every
/// behaviour class is registered. With any error nothing is applied and the errors are returned.
[[nodiscard]] std::vector<ContentError> LoadGameSettings(Engine& engine, const std::string& contentFolder);

/// The same from the text of a game.json (`file` names it in errors), using the engine's
/// `Resources` service (which must be installed) for the scene files.
[[nodiscard]] std::vector<ContentError> ApplyGameSettings(Engine& engine, std::string_view text,
                                                          const std::string& file);

}  // namespace platform
