#include "ui/controls_switch.h"

#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "ui/menu_manager.h"

void TurnController(bool turnOn) {
    const MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    if (platform::SceneObject* controls = menu->Controller.Get()) controls->SetActive(turnOn);
}

void TurnGUI(bool turnOn) {
    const MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    const GameManager* manager = GameManager::Instance.Get();
    const bool hide = manager && manager->hideGUI;
    if (platform::SceneObject* gui = menu->GUI.Get()) gui->SetActive(turnOn && !hide);
}

void ShowBlackScreen(platform::Scene& scene, float seconds) {
    if (platform::SceneObject* screen = scene.Find("BlackScreenUI")) screen->SendMessage("Show", seconds);
}
