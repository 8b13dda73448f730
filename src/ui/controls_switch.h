#pragma once

/// The menu controller's `TurnController` and `TurnGUI` for the scripted moments that take the
/// hero out of the player's hands: they show or hide the on-screen controls and the heads-up
/// display. Nothing without a menu controller.
void TurnController(bool turnOn);
void TurnGUI(bool turnOn);
/// Fades the canvas's black screen in over `seconds` before a level ends. Nothing without one.
void ShowBlackScreen(float seconds);
