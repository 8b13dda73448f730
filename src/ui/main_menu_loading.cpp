#include "ui/main_menu_loading.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

bool LoadMenuScene(platform::Behaviour& caller, const std::string& sceneName) {
    platform::Engine& engine = caller.GetEngine();
    if (engine.SceneIndex(sceneName) < 0) {
        caller.GetLog().Error("the game has no scene \"" + sceneName + "\" to load");
        return false;
    }
    return engine.LoadSceneAsync(sceneName).Valid();
}
