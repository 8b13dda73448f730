#pragma once

#include <string>

namespace platform {
class Behaviour;
}

/// Loads `sceneName` for a main-menu panel (a level, a story) through the main menu's loading
/// screen, or directly without a main menu. False, with an error line naming the scene, when the
/// game has no scene of that name.
bool LoadMenuScene(platform::Behaviour& caller, const std::string& sceneName);
