/*
 * Small behaviours that move the application between scenes, plus a few that quit, open the store
 * page or rescale an object. A new scene is reached by two routes: LoadNow asks the engine
 * directly, while LoadingSequence runs as a sequence and takes a slider and a text. OpenScene
 * prefers the main menu's own loader and falls back to the sequence when no menu exists.
 */
#include "menus/scene_loaders.h"

#include <cstdio>

#include "game/game_mode.h"
#include "game/global_value.h"
#include "menus/main_menu_home_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/loading_sequence.h"

namespace {

// "At once": no loading screen, the switch at the end of this tick.
void LoadNow(platform::Behaviour& self, const std::string& name) {
    if (!self.GetEngine().LoadScene(name))
        self.GetLog().Error(std::string(self.Type().name) + ": cannot load \"" + name +
                            "\": it is not in the build list (content/game.json /scenes)");
}

// Gives six decimals, as in 0.683761; snprintf bounds the write, so a huge value is cut at 31
// characters.
std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}

}  // namespace

void splashscreen::Describe(platform::TypeInfo<splashscreen>& type) {
    type.Op("loadscene", &splashscreen::loadscene);
}

void splashscreen::OnFirstFrame() {
    Invoke("loadscene", 7.0f);
}

void splashscreen::loadscene() {
    LoadNow(*this, "StartScene");
}

void start::Describe(platform::TypeInfo<start>& type) {
    type.Op("onbuttonclick", &start::onbuttonclick);
}

void start::onbuttonclick() {
    LoadNow(*this, "Logo Scene");
}

void FlashScene::Describe(platform::TypeInfo<FlashScene>& type) {
    type.Field("sceneLoad", &FlashScene::sceneLoad)
        .Field("sceneLoadOnFirstRun", &FlashScene::sceneLoadOnFirstRun)
        .Field("delay", &FlashScene::delay)
        .Field("slider", &FlashScene::slider)
        .Field("progressText", &FlashScene::progressText);
}

std::string FlashScene::Target() const {
    // The defaults flag matters only when a first-run scene is named; with an empty name the
    // target is sceneLoad on every launch.
    if (!sceneLoadOnFirstRun.empty() && !GlobalValue::isSetDefaultValue()) return sceneLoadOnFirstRun;
    return sceneLoad;
}

void FlashScene::OnFirstFrame() {
    // Bound before the sequence starts, because Target() later asks GlobalValue whether the
    // defaults are set.
    GlobalValue::Bind(GetEngine());
    StartSequence(WaitAndLoad());
}

platform::Sequence FlashScene::WaitAndLoad() {
    co_await platform::WaitForSeconds{delay};
    // Target() is evaluated after the wait, so defaults set during the delay already send the
    // loader to sceneLoad.
    co_await LoadingSequence(&GetEngine(), Target(), slider, progressText);
}

void OpenScene::Describe(platform::TypeInfo<OpenScene>& type) {
    type.Field("sceneName", &OpenScene::sceneName).Op("Open", &OpenScene::Open);
}

void OpenScene::Open() {
    // Set ahead of both branches, so neither route starts with a level number left from earlier
    // play.
    GlobalValue::levelPlaying = -1;
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) {
        menu->LoadScene(sceneName);
    } else {
        StartSequence(LoadingSequence(&GetEngine(), sceneName, {}, {}));
    }
}

void quitbutton::Describe(platform::TypeInfo<quitbutton>& type) {
    type.Op("closbuttton", &quitbutton::closbuttton);
}

void quitbutton::closbuttton() {
    platform::Application::Of(GetEngine()).Quit(GetEngine());
}

void rateus::Describe(platform::TypeInfo<rateus>& type) {
    type.Op("rateuss", &rateus::rateuss);
}

void rateus::rateuss() {
    if (GameMode* mode = GameMode::Instance.Get()) {
        mode->OpenStoreLink();
    } else {
        GetLog().Info("rateus: no game mode, so no store page to open");
    }
}

void ResolutionHandler::Describe(platform::TypeInfo<ResolutionHandler>& type) {
    type.Field("ResolutionObject", &ResolutionHandler::ResolutionObject);
}

void ResolutionHandler::OnEnable() {
    const platform::Screen& screen = platform::Screen::Of(GetEngine());
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    GetLog().Info(std::to_string(screen.width) + " phoneScreenWidth " + std::to_string(screen.height) +
                  " phoneScreenHeight");
    // A zero height cannot be divided by, so the aspect falls back to 1 and the scale to about
    // 0.385. A 1920 x 1080 screen gives 1.777778, then 0.683761.
    const float aspect = h > 0.0f ? w / h : 1.0f;
    GetLog().Info(Fixed(aspect) + " aspectRatio");
    const float scale = aspect / 2.6f;
    GetLog().Info(Fixed(scale));
    // The scale is set, not multiplied, so enabling again does not shrink the object further.
    if (platform::SceneObject* target = ResolutionObject.Get())
        target->GetTransform().SetLocalScale({scale, scale, scale});
}
