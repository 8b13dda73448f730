/*
 * Forwards each call to the current menu controller or black screen, so callers need neither class
 * nor a check for a missing one.
 */
#include "ui/controls_switch.h"

#include "ui/black_screen_ui.h"
#include "ui/menu_manager.h"

void TurnController(bool turnOn) {
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->TurnController(turnOn);
}

void TurnGUI(bool turnOn) {
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->TurnGUI(turnOn);
}

void ShowBlackScreen(float seconds) {
    if (BlackScreenUI* screen = BlackScreenUI::instance.Get()) screen->Show(seconds);
}
