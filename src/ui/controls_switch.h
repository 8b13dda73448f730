#pragma once

/// Shows or hides the level's on-screen controls (the menu controller's `Controller`), for the
/// scripted moments that take the hero out of the player's hands. Nothing without a menu controller.
void TurnController(bool turnOn);
/// Shows the heads-up display when `turnOn` and the game manager does not keep it hidden
/// (`hideGUI`); hides it otherwise. Nothing without a menu controller.
void TurnGUI(bool turnOn);

namespace platform {
class Scene;
}
/// Fades the canvas's black screen in over `seconds` (the object named "BlackScreenUI"), before a
/// level ends. Nothing without one.
void ShowBlackScreen(platform::Scene& scene, float seconds);
