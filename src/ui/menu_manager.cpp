#include "ui/menu_manager.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/time/clock.h"

namespace {
void Show(const platform::Ref<platform::SceneObject>& panel, bool shown) {
    if (platform::SceneObject* o = panel.Get()) o->SetActive(shown);
}
}  // namespace

void MenuManager::Describe(platform::TypeInfo<MenuManager>& type) {
    type.Field("Startmenu", &MenuManager::Startmenu)
        .Field("GUI", &MenuManager::GUI)
        .Field("Gameover", &MenuManager::Gameover)
        .Field("GameFinish", &MenuManager::GameFinish)
        .Field("GamePause", &MenuManager::GamePause)
        .Field("Controller", &MenuManager::Controller)
        .Field("SaveMe", &MenuManager::SaveMe)
        .Field("Loading", &MenuManager::Loading)
        .Op("RestartGame", &MenuManager::RestartGame)
        .Op("NextLevel", &MenuManager::NextLevel)
        .Op("ForceFinishLevel", &MenuManager::ForceFinishLevel)
        .Op("OpenSaveMe", &MenuManager::OpenSaveMe)
        .Op("Gamefinish", &MenuManager::Gamefinish)
        .Op("GameOver", &MenuManager::GameOver);
}

void MenuManager::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void MenuManager::OnFirstFrame() {
    Show(Startmenu, true);
    for (const auto* panel : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading})
        Show(*panel, false);
    StartSequence(StartCo(2.0f));
}

platform::Sequence MenuManager::StartCo(float t) {
    co_await platform::WaitForSeconds{t - 0.5f};
    if (platform::SceneObject* start = Startmenu.Get()) {
        if (auto* anim = start->GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("play");
    }
    co_await platform::WaitForSeconds{0.5f};
    Show(Startmenu, false);
    GameManager* manager = GameManager::Instance.Get();
    if (!manager || !manager->hideGUI) Show(GUI, true);
    if (manager) manager->StartGame();
}

void MenuManager::RestartGame() {
    Time().SetTimeScale(1.0f);
    SoundManager::Click();
    LoadActiveScene();
}

void MenuManager::NextLevel() {
    Time().SetTimeScale(1.0f);
    SoundManager::Click();
    if (GameManager* manager = GameManager::Instance.Get()) manager->UnlockLevel();
    GlobalValue::levelPlaying += 1;
    LoadActiveScene();
}

void MenuManager::ForceFinishLevel() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->GameFinish(0);
}

void MenuManager::OpenSaveMe(bool open) {
    StopSequence(m_openSaveMe);
    if (open) {
        m_openSaveMe = StartSequence(OpenSaveMeCo());
    } else {
        Show(SaveMe, false);
    }
}

platform::Sequence MenuManager::OpenSaveMeCo() {
    co_await platform::WaitForSeconds{1.0f};
    Show(SaveMe, true);
}

void MenuManager::GameOver() {
    StartSequence(GameOverCo());
}

platform::Sequence MenuManager::GameOverCo() {
    Show(GUI, false);
    co_await platform::WaitForSeconds{2.0f};
    Show(Gameover, true);
}

void MenuManager::Gamefinish() {
    StartSequence(GamefinishCo());
}

platform::Sequence MenuManager::GamefinishCo() {
    Show(GUI, false);
    co_await platform::WaitForSeconds{2.0f};
    co_await platform::WaitForSeconds{8.0f};
    Show(GameFinish, true);
    SoundManager::MusicVolume(1.0f);
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlayMusic(sound->musicFinishPanel, false);
}

void MenuManager::LoadActiveScene() {
    Show(Loading, true);
    StartSequence(LoadingCo(GetScene().Name()));
}

platform::Sequence MenuManager::LoadingCo(std::string name) {
    const platform::AsyncLoad load = GetEngine().LoadSceneAsync(name);
    while (load.Valid() && !load.IsDone())
        co_await platform::NextFrame{};
}
