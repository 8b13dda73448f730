#include "ui/main_menu_loading.h"

#include "menus/main_menu_home_scene.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

bool LoadMenuScene(platform::Behaviour& caller, const std::string& sceneName) {
    platform::Engine& engine = caller.GetEngine();
    if (engine.SceneIndex(sceneName) < 0) {
        caller.GetLog().Error("the game has no scene \"" + sceneName + "\" to load");
        return false;
    }
    // The main menu shows its loading bar on the way; a panel tested on its own loads directly.
    if (MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get()) {
        home->LoadScene(sceneName);
        return true;
    }
    return engine.LoadSceneAsync(sceneName).Valid();
}
