#pragma once
// The main menu scene exactly as content/scenes/MainMenu.json builds it, on the headless
// 1280 x 720 screen, with a real store.
#include <string>
#include <vector>

#include "menus/main_menu_home_scene.h"
#include "ui/playing_scene.h"

namespace menus_testing {

class MainMenuScene : public ui_testing::PlayingScene {
protected:
    /// Loads the main menu and runs its first frame.
    void OpenMenu() {
        engine.LoadSceneNow(engine.SceneIndex("MainMenu"));
        ASSERT_NE(MainMenuHomeScene::Instance.Get(), nullptr) << "the main menu did not load";
        Step();
    }
    [[nodiscard]] MainMenuHomeScene& Home() const { return *MainMenuHomeScene::Instance; }
    [[nodiscard]] std::vector<std::string> Panels() const { return Home().StackPaths(); }
};

}  // namespace menus_testing
