/*
 * Runs the in-level panels. On the first frame a timed sequence takes the start screen away,
 * brings up the display and starts the run; after that the methods named in Describe drive the
 * panels. Anything delayed is a sequence, and each scene change passes through LoadScene, where
 * m_loading lets one load through. The clock's time scale is shared with the rest of the game:
 * Pause sets it to 0, so the methods that leave the level from a button set it back to 1 first.
 */
#include "ui/menu_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/level_map_type.h"
#include "platform/anim/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/controller_input.h"
#include "ui/black_screen_ui.h"
#include "ui/loading_sequence.h"

namespace {

// A null reference is skipped, so a scene may leave a panel unbound.
void Show(const platform::Ref<platform::SceneObject>& panel, bool shown) {
    if (platform::SceneObject* o = panel.Get()) o->SetActive(shown);
}

bool HideGUI() {
    const GameManager* manager = GameManager::Instance.Get();
    return manager && manager->hideGUI;
}

void StopMove() {
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove();
}

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}

constexpr const char* kMainMenu = "MainMenu";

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
        .Field("soundImage", &MenuManager::soundImage)
        .Field("musicImage", &MenuManager::musicImage)
        .Field("soundImageOn", &MenuManager::soundImageOn)
        .Field("soundImageOff", &MenuManager::soundImageOff)
        .Field("musicImageOn", &MenuManager::musicImageOn)
        .Field("musicImageOff", &MenuManager::musicImageOff)
        .Field("passLevelButton", &MenuManager::passLevelButton)
        .Field("slider", &MenuManager::slider)
        .Field("progressText", &MenuManager::progressText)
        .Op("Pause", &MenuManager::Pause)
        .Op("RestartGame", &MenuManager::RestartGame)
        .Op("NextLevel", &MenuManager::NextLevel)
        .Op("HomeScene", &MenuManager::HomeScene)
        .Op("TurnSound", &MenuManager::TurnSound)
        .Op("TurnMusic", &MenuManager::TurnMusic)
        .Op("TurnController", &MenuManager::TurnController)
        .Op("TurnGUI", &MenuManager::TurnGUI)
        .Op("ForceFinishLevel", &MenuManager::ForceFinishLevel)
        .Op("OpenStoreLink", &MenuManager::OpenStoreLink)
        .Op("OpenSaveMe", &MenuManager::OpenSaveMe)
        .Op("Gamefinish", &MenuManager::Gamefinish)
        .Op("GameOver", &MenuManager::GameOver);
}

void MenuManager::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void MenuManager::OnFirstFrame() {
    Show(Startmenu, true);
    // Hidden here whatever state the scene gave them. Controller is not in the list and keeps its
    // own state.
    for (const auto* panel : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading})
        Show(*panel, false);
    StartSequence(StartCo(2.0f));
    ShowSwitchIcons();
    // Only a switch that is off needs work here; one that is on leaves the volume as it stands.
    if (!GlobalValue::isSound) SoundManager::SoundVolume(0.0f);
    if (!GlobalValue::isMusic) SoundManager::MusicVolume(0.0f);
    const GameMode* mode = GameMode::Instance.Get();
    Show(passLevelButton, mode && mode->showPassLevelButton);
}

void MenuManager::ShowSwitchIcons() {
    if (platform::Image* icon = soundImage.Get())
        icon->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (platform::Image* icon = musicImage.Get())
        icon->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

// `t` is the whole length of the start screen and must be at least 0.5, the part kept for the
// closing animation. With 2.0 the "play" trigger fires at 1.5 s, and at 2.0 s the screen goes and
// the run starts.
platform::Sequence MenuManager::StartCo(float t) {
    co_await platform::WaitForSeconds{t - 0.5f};
    if (platform::SceneObject* start = Startmenu.Get()) {
        if (auto* anim = start->GetComponent<platform::AnimatorComponent>()) anim->SetTrigger("play");
    }
    co_await platform::WaitForSeconds{0.5f};
    Show(Startmenu, false);
    if (!HideGUI()) Show(GUI, true);
    if (GameManager* manager = GameManager::Instance.Get()) manager->StartGame();
}

// The panel decides when it is bound, because the clock can also be stopped by something other
// than a pause. The time scale is asked only when there is no pause panel.
bool MenuManager::IsPaused() const {
    if (const platform::SceneObject* panel = GamePause.Get()) return panel->ActiveSelf();
    return Time().TimeScale() == 0.0f;
}

void MenuManager::Pause() {
    const bool paused = IsPaused();
    // Only a run in play pauses: the continue offer and the end panels stop the clock themselves,
    // and "resuming" them from the pause key would set their clock running again.
    const GameManager* manager = GameManager::Instance.Get();
    // Tested only on the way into a pause, so an open pause panel can be closed in any game state.
    // Without a game manager the pause goes ahead.
    if (!paused && manager && manager->State != GameState::Playing) return;
    SoundManager::Click();
    if (paused) {
        Show(GamePause, false);
        if (!HideGUI()) Show(GUI, true);
        Time().SetTimeScale(1.0f);
        MuteMusic(false);
    } else {
        Show(GamePause, true);
        Show(GUI, false);
        Time().SetTimeScale(0.0f);
        MuteMusic(true);
    }
    // Shared by both branches: pausing and resuming each tell the controller input to stop moving.
    StopMove();
}

void MenuManager::TurnSound() {
    // The flag has to flip first, since the icon and the volume below are both worked out from it.
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowSwitchIcons();
    SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void MenuManager::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowSwitchIcons();
    const SoundManager* sound = SoundManager::Instance.Get();
    // Switching on returns to the sound manager's own game volume rather than to 1; without a
    // sound manager the result is 0.
    SoundManager::MusicVolume(GlobalValue::isMusic && sound ? sound->musicsGameVolume : 0.0f);
}

void MenuManager::TurnController(bool turnOn) {
    Show(Controller, turnOn);
}

void MenuManager::TurnGUI(bool turnOn) {
    // A request to hide goes through unconditionally, while a request to show gives way to the
    // manager's hideGUI.
    Show(GUI, turnOn && !HideGUI());
}

void MenuManager::RestartGame() {
    // The button may be pressed while Pause holds the clock at 0, so the clock runs again before
    // the scene is reloaded.
    Time().SetTimeScale(1.0f);
    SoundManager::Click();
    LoadScene(GetScene().Name());
}

// Reloads the same scene; what differs afterwards is levelPlaying, for example 4 becoming 5.
// UnlockLevel is called while levelPlaying still holds the level just played, so the two steps
// must keep this order.
void MenuManager::NextLevel() {
    Time().SetTimeScale(1.0f);
    SoundManager::Click();
    if (GameManager* manager = GameManager::Instance.Get()) manager->UnlockLevel();
    GlobalValue::levelPlaying += 1;
    LoadScene(GetScene().Name());
}

void MenuManager::HomeScene() {
    const GameManager* manager = GameManager::Instance.Get();
    const LevelMapType* map = LevelMapType::Instance.Get();
    // A life is taken unless the run has finished, and only when a level map is present that does
    // not grant unlimited lives. A missing game manager counts as an unfinished run. The count
    // stops at zero: 3 becomes 2, and 0 stays 0.
    if ((!manager || manager->State != GameState::Finish) && map && !map->playerNoLimitLife)
        GlobalValue::SaveLives(std::max(0, GlobalValue::SaveLives() - 1));
    SoundManager::Click();
    Time().SetTimeScale(1.0f);
    LoadScene(kMainMenu);
}

void MenuManager::ForceFinishLevel() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->GameFinish(0);
}

void MenuManager::OpenStoreLink() {
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenStoreLink();
}

void MenuManager::OpenSaveMe(bool open) {
    // Any opening still waiting is dropped first. A close within the one-second delay therefore
    // keeps the panel from appearing afterwards, and a repeated open starts the delay again.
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

// The results run as a sequence of their own, so their wait overlaps the one for a forced scene
// change. Counted from the call, ShowResultsCo starts at 2.0 s and shows its panel at 10.0 s; a
// forced change brings the black screen at 2.2 s and loads at 12.2 s.
platform::Sequence MenuManager::GamefinishCo() {
    Show(GUI, false);
    co_await platform::WaitForSeconds{2.0f};
    StartSequence(ShowResultsCo());
    co_await platform::WaitForSeconds{0.2f};
    const LevelMapType* map = LevelMapType::Instance.Get();
    if (!map || !map->forceLoadScene) co_return;
    // Copied before the long wait, so the load does not depend on the map object still being there
    // ten seconds later.
    const std::string next = map->sceneName;
    if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Show(10.0f);
    co_await platform::WaitForSeconds{10.0f};
    LoadScene(next);
}

platform::Sequence MenuManager::ShowResultsCo() {
    co_await platform::WaitForSeconds{8.0f};
    Show(GameFinish, true);
    SoundManager::MusicVolume(1.0f);
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlayMusic(sound->musicFinishPanel, false);
}

float MenuManager::LoadingShare(float progress) {
    // The leading :: selects the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::LoadingShare(progress);
}

void MenuManager::LoadScene(const std::string& name) {
    // One load at a time: a second press while the first is under way changes nothing.
    if (m_loading) return;
    // A negative index means the name is unknown. The test comes before the flag and the loading
    // panel, so a refused name leaves the level usable and a later load possible.
    if (GetEngine().SceneIndex(name) < 0) {
        GetLog().Error("MenuManager: cannot load \"" + name +
                       "\": it is not in the build list (content/game.json /scenes)");
        return;
    }
    // Nothing in this class clears the flag again; it holds until the object goes away.
    m_loading = true;
    Show(Loading, true);
    StartSequence(LoadingCo(name));
}

// The name is taken by value because the sequence outlives the call that starts it; a reference
// could point to a caller's temporary, such as the string made from kMainMenu.
platform::Sequence MenuManager::LoadingCo(std::string name) {
    co_await LoadingSequence(&GetEngine(), std::move(name), slider, progressText);
}
