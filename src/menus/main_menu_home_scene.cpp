/*
 * Runs the main menu as a stack of panels, where each entry is either a screen or a popup. Buttons
 * and keys end in Push or Remove, which edit the stack and let ShowTop work out what is visible,
 * so panels should not be shown or hidden past it. OnCreate decides on the finished-game panel
 * before OnFirstFrame hides the others and builds the first stack. Starting a scene load sets
 * m_loading, which blocks further pushes and Back. MainMenuPanel at the end forwards a template's
 * buttons to the current menu.
 */
#include "menus/main_menu_home_scene.h"

#include <algorithm>
#include <utility>

#include "audio/sound_manager.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/ui/image.h"
#include "platform/ui/replay_clicks.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/loading_sequence.h"
#include "ui/menu_keys.h"

namespace {

// Saved flag: 0 until the finished-game panel has been shown, 1 from then on.
constexpr const char* kFinishGameShown = "isFinishGameShown";
constexpr int kLastLevel = 30;

void Show(platform::SceneObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// The path a designer would write for `object`: its name and its parents' up to the root.
std::string PathOf(const platform::SceneObject& object) {
    // Built from the object upwards, putting each parent in front: Settings under Canvas gives
    // "Canvas/Settings".
    std::string path = object.Name();
    for (const platform::SceneObject* p = object.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

}  // namespace

void MainMenuHomeScene::Describe(platform::TypeInfo<MainMenuHomeScene>& type) {
    type.Field("StartMenu", &MainMenuHomeScene::StartMenu)
        .Field("WorldsChoose", &MainMenuHomeScene::WorldsChoose)
        .Field("LoadingScreen", &MainMenuHomeScene::LoadingScreen)
        .Field("Shop", &MainMenuHomeScene::Shop)
        .Field("Settings", &MainMenuHomeScene::Settings)
        .Field("finishGame", &MainMenuHomeScene::finishGame)
        .Field("exitPanel", &MainMenuHomeScene::exitPanel)
        .Field("soundManager", &MainMenuHomeScene::soundManager)
        .Field("AskResetPanel", &MainMenuHomeScene::AskResetPanel)
        .Field("attemptTxt", &MainMenuHomeScene::attemptTxt)
        .Field("soundImage", &MainMenuHomeScene::soundImage)
        .Field("musicImage", &MainMenuHomeScene::musicImage)
        .Field("soundImageOn", &MainMenuHomeScene::soundImageOn)
        .Field("soundImageOff", &MainMenuHomeScene::soundImageOff)
        .Field("musicImageOn", &MainMenuHomeScene::musicImageOn)
        .Field("musicImageOff", &MainMenuHomeScene::musicImageOff)
        .Field("screenDimensionsText", &MainMenuHomeScene::screenDimensionsText)
        .Field("slider", &MainMenuHomeScene::slider)
        .Field("progressText", &MainMenuHomeScene::progressText)
        .Op("Open", &MainMenuHomeScene::Open)
        .Op("Popup", &MainMenuHomeScene::Popup)
        .Op("Back", &MainMenuHomeScene::Back)
        .Op("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose)
        .Op("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu)
        .Op("OpenShop", &MainMenuHomeScene::OpenShop)
        .Op("OpenSettings", &MainMenuHomeScene::OpenSettings)
        .Op("AskReset", &MainMenuHomeScene::AskReset)
        .Op("TurnExitPanel", &MainMenuHomeScene::TurnExitPanel)
        .Op("FinishGame", &MainMenuHomeScene::FinishGame)
        .Op("TurnSound", &MainMenuHomeScene::TurnSound)
        .Op("TurnMusic", &MainMenuHomeScene::TurnMusic)
        .Op("OpenFacebook", &MainMenuHomeScene::OpenFacebook)
        .Op("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink)
        .Op("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink)
        .Op("ExitGame", &MainMenuHomeScene::ExitGame)
        .Op("Exit", &MainMenuHomeScene::Exit)
        .Op("LoadScene", &MainMenuHomeScene::LoadScene)
        // Before the panels' keyboard helpers, so that a popup closing on Escape this frame is
        // still seen as open and the same press does not also go back a screen.
        .Priority(-5);
}

void MainMenuHomeScene::OnCreate() {
    ReplaceInstance(Instance, *this);
    GlobalValue::Bind(GetEngine());
    if (!soundManager) soundManager.Reset(GetScene().FindObjectOfType<SoundManager>());
    // At level 30 with the flag still 0 the panel shows. The flag is written at once rather than
    // on closing, so leaving the game with the panel open still counts as shown.
    const bool showFinish =
        GlobalValue::LevelHighest() >= kLastLevel && GlobalValue::GetInt(kFinishGameShown, 0) == 0;
    if (showFinish) GlobalValue::SetInt(kFinishGameShown, 1);
    Show(finishGame.Get(), showFinish);
}

void MainMenuHomeScene::OnFirstFrame() {
    GlobalValue::InitFirstRun();
    // finishGame is left out of this list because OnCreate has already set its state, which is
    // read below to build the stack.
    for (auto* panel :
         {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &AskResetPanel, &Settings, &exitPanel})
        Show(panel->Get(), false);
    SoundManager::PlayMusic(soundManager ? soundManager->musicsMenu : platform::AudioClipRef{}, true);
    // Cleared on first use, so coming back to the menu later skips the jingle. The music started
    // above is paused for the length of the clip, and JingleCo resumes it.
    if (GlobalValue::isFirstOpenMainMenu) {
        GlobalValue::isFirstOpenMainMenu = false;
        if (SoundManager* sound = soundManager.Get()) {
            sound->PauseMusic(true);
            SoundManager::PlaySfx(sound->beginSoundInMainMenu);
            StartSequence(JingleCo(sound->beginSoundInMainMenu.Length()));
        }
    }
    SoundManager::PlayGameMusic();
    // The entries go in directly, without Push; ShowTop below then makes them visible, the
    // finished-game panel as a popup so that the start menu stays on screen beneath it.
    m_stack.clear();
    if (StartMenu) m_stack.push_back({StartMenu, false});
    // The finished-game panel, when shown on creation, stays over the start menu until closed.
    if (platform::SceneObject* finish = finishGame.Get(); finish && finish->ActiveSelf())
        m_stack.push_back({finishGame, true});
    ShowTop();
    if (!soundManager) soundManager.Reset(GetScene().FindObjectOfType<SoundManager>());
    if (platform::Text* attempts = attemptTxt.Get())
        attempts->text = "ATTEMPTS: " + std::to_string(GlobalValue::Attempt());
    ShowSwitchIcons();
    // Only switches that are off are applied here; when one is on, its volume stays as it is.
    if (!GlobalValue::isSound) SoundManager::SoundVolume(0.0f);
    if (!GlobalValue::isMusic) SoundManager::MusicVolume(0.0f);
}

platform::Sequence MainMenuHomeScene::JingleCo(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    // The reference is read again after the wait instead of keeping a pointer across it, since the
    // manager may be gone by then.
    if (SoundManager* sound = soundManager.Get()) sound->PauseMusic(false);
    SoundManager::ResetMusic();
}

void MainMenuHomeScene::OnUpdate() {
    // Written when the size changes rather than every frame: a line a frame would fill the log file.
    const platform::Screen& screen = platform::Screen::Of(GetEngine());
    // The stored size starts at -1 by -1, so the first update writes the line too.
    if (screen.width != m_screenWidth || screen.height != m_screenHeight) {
        m_screenWidth = screen.width;
        m_screenHeight = screen.height;
        const std::string line =
            "Screen Dimensions: " + std::to_string(screen.width) + " x " + std::to_string(screen.height);
        GetLog().Info(line);
        if (platform::Text* text = screenDimensionsText.Get()) text->text = line;
    }
    const platform::Input& input = GetInput();
    if ((input.GetKeyDown(platform::Key::Escape) || input.GetKeyDown(platform::Key::Backspace)) &&
        !PanelHandlesCancel())
        Back();
}

// Looks at every MenuKeys in the scene, not only those on the top panel. One that is active and
// has a cancel key makes OnUpdate leave the press to it, so a single press does not close two
// panels.
bool MainMenuHomeScene::PanelHandlesCancel() const {
    for (const MenuKeys* keys : GetScene().FindObjectsOfType<MenuKeys>())
        if (keys->IsActiveAndEnabled() && keys->cancelKey != platform::Key::None) return true;
    return false;
}

// --- The panel stack ----------------------------------------------------------------------------

void MainMenuHomeScene::Push(platform::SceneObject* panel, bool popup) {
    // Once a load is under way no panel may cover the loading screen, so the request is dropped.
    if (!panel || m_loading) return;
    // A panel opened again moves to the top rather than appearing twice.
    std::erase_if(m_stack, [&](const Entry& e) { return e.panel.Get() == panel; });
    // A new screen hides all that is open, but the entries stay in the stack so that Remove can
    // bring them back. A popup hides nothing.
    if (!popup) {
        for (const Entry& e : m_stack)
            Show(e.panel.Get(), false);
    }
    m_stack.push_back({platform::Ref<platform::SceneObject>(panel), popup});
    ShowTop();
}

// Works for a panel anywhere in the stack, not just the top, and hides it even if it has no entry.
// Hiding has to happen here, because ShowTop no longer reaches a panel once its entry is erased.
void MainMenuHomeScene::Remove(platform::SceneObject* panel) {
    if (!panel) return;
    Show(panel, false);
    std::erase_if(m_stack, [&](const Entry& e) { return !e.panel || e.panel.Get() == panel; });
    ShowTop();
}

void MainMenuHomeScene::ShowTop() {
    // Entries whose object has been destroyed go first, so that the search below cannot pick a
    // dead panel as the screen to show.
    std::erase_if(m_stack, [](const Entry& e) { return !e.panel; });
    // The topmost screen and the popups over it are shown; everything under that screen is hidden.
    std::size_t screen = 0;
    // For start menu, shop, exit popup the last screen is index 1, so the shop and the popup show
    // and the start menu is hidden. With popups alone the index stays 0 and all of them show.
    for (std::size_t i = 0; i < m_stack.size(); ++i)
        if (!m_stack[i].popup) screen = i;
    for (std::size_t i = 0; i < m_stack.size(); ++i)
        Show(m_stack[i].panel.Get(), i >= screen);
    // With everything closed, the start menu is there to come back to.
    if (m_stack.empty() && StartMenu) {
        // OpenStartMenu relies on this too: it empties the stack and lets ShowTop put the start
        // menu back.
        m_stack.push_back({StartMenu, false});
        Show(StartMenu.Get(), true);
    }
}

// The path is resolved before the click sound, so a wrong path logs an error and leaves the menu
// silent and unchanged.
void MainMenuHomeScene::Open(const std::string& path) {
    platform::SceneObject* panel = platform::FindObjectAtPath(GetScene(), path);
    if (!panel) {
        GetLog().Error("MainMenuHomeScene: no panel at \"" + path + "\" to open");
        return;
    }
    SoundManager::Click();
    Push(panel, false);
}

void MainMenuHomeScene::Popup(const std::string& path) {
    platform::SceneObject* panel = platform::FindObjectAtPath(GetScene(), path);
    if (!panel) {
        GetLog().Error("MainMenuHomeScene: no panel at \"" + path + "\" to show");
        return;
    }
    SoundManager::Click();
    // The flag is the one difference from Open: the screen below stays visible.
    Push(panel, true);
}

void MainMenuHomeScene::Back() {
    if (m_loading) return;
    platform::SceneObject* top = Top();
    // The exit question is itself a popup on the stack, so a second Back finds it on top and
    // closes it through Remove instead of asking again.
    if (!top || top == StartMenu.Get()) {
        TurnExitPanel(true);
        return;
    }
    // Goes through OpenStartMenu rather than Remove because the world choice has its own music,
    // and the menu's has to be started again.
    if (top == WorldsChoose.Get()) {
        OpenStartMenu();
        return;
    }
    SoundManager::Click();
    Remove(top);
}

// Searches from the end and skips entries whose object is gone, since those stay in the stack
// until the next Push, Remove or ShowTop.
platform::SceneObject* MainMenuHomeScene::Top() const {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (platform::SceneObject* panel = it->panel.Get()) return panel;
    return nullptr;
}

std::vector<std::string> MainMenuHomeScene::StackPaths() const {
    std::vector<std::string> out;
    for (const Entry& e : m_stack)
        if (const platform::SceneObject* panel = e.panel.Get()) out.push_back(PathOf(*panel));
    return out;
}

// --- Buttons ------------------------------------------------------------------------------------

void MainMenuHomeScene::OpenWorldChoose() {
    if (m_loading) return;
    // Push comes first and does nothing if the panel is not set; the click and the change of music
    // follow either way.
    Push(WorldsChoose.Get(), false);
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.Get())
        SoundManager::PlayMusic(sound->musicWorldChoose, true);
}

void MainMenuHomeScene::OpenStartMenu() {
    if (m_loading) return;
    // The panels must be hidden before the stack is cleared, because ShowTop only touches those
    // still in it. Any popups and screens left open would otherwise stay visible over the start
    // menu.
    for (const Entry& e : m_stack)
        Show(e.panel.Get(), false);
    m_stack.clear();
    ShowTop();
    SoundManager::Click();
    if (const SoundManager* sound = soundManager.Get()) SoundManager::PlayMusic(sound->musicsMenu, true);
}

// Unlike Open and AskReset, this plays no click of its own. Closing takes the shop out wherever it
// sits, leaving anything opened over it in place.
void MainMenuHomeScene::OpenShop(bool open) {
    if (open) {
        Push(Shop.Get(), false);
    } else {
        Remove(Shop.Get());
    }
}

void MainMenuHomeScene::OpenSettings(bool open) {
    if (open) {
        Push(Settings.Get(), false);
    } else {
        Remove(Settings.Get());
    }
}

void MainMenuHomeScene::AskReset(bool open) {
    SoundManager::Click();
    if (open) {
        // Pushed as a popup, so the screen that asked stays visible behind the question.
        Push(AskResetPanel.Get(), true);
    } else {
        Remove(AskResetPanel.Get());
    }
}

void MainMenuHomeScene::TurnExitPanel(bool open) {
    // The click is played here, which is why Back returns straight after calling this and plays
    // none itself.
    SoundManager::Click();
    if (open) {
        Push(exitPanel.Get(), true);
    } else {
        Remove(exitPanel.Get());
    }
}

void MainMenuHomeScene::FinishGame(bool open) {
    if (open) {
        Push(finishGame.Get(), true);
    } else {
        Remove(finishGame.Get());
    }
}

// Called after each change of a switch and once at the start, so the icons follow the flags in
// GlobalValue. An image that is not set is skipped.
void MainMenuHomeScene::ShowSwitchIcons() {
    if (platform::Image* icon = soundImage.Get())
        icon->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (platform::Image* icon = musicImage.Get())
        icon->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MainMenuHomeScene::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowSwitchIcons();
    // The flag was flipped above, so this reads the new state: on gives full volume, off gives 0.
    SoundManager::SoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void MainMenuHomeScene::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowSwitchIcons();
    const SoundManager* sound = soundManager.Get();
    // Music comes back at the manager's own level rather than at 1. Without a manager that level
    // is unknown, so the volume is 0 even when the switch is on.
    SoundManager::MusicVolume(GlobalValue::isMusic && sound ? sound->musicsGameVolume : 0.0f);
}

void MainMenuHomeScene::OpenFacebook() {
    if (GameMode* mode = GameMode::Instance.Get()) {
        mode->OpenFacebook();
    } else {
        GetLog().Info("MainMenuHomeScene: no game mode, so no social page to open");
    }
    SoundManager::Click();
}

void MainMenuHomeScene::OpenStoreLink() {
    SoundManager::Click();
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenStoreLink();
    // The finished-game panel closes whether or not a game mode was there to open the page.
    Remove(finishGame.Get());
}

void MainMenuHomeScene::OpenGooglePlayLink() {
    SoundManager::Click();
    if (GameMode* mode = GameMode::Instance.Get()) mode->OpenGooglePlayLink();
}

void MainMenuHomeScene::ExitGame() {
    platform::Application::Of(GetEngine()).Quit(GetEngine());
}

// Does the same as ExitGame. Both names are registered in Describe, so buttons may be bound to
// either.
void MainMenuHomeScene::Exit() {
    platform::Application::Of(GetEngine()).Quit(GetEngine());
}

void MainMenuHomeScene::LoadScene(const std::string& name) {
    // One load at a time: a second press while the first is under way changes nothing.
    if (m_loading) return;
    // Checked before m_loading is set: nothing in this class clears that flag, so a name that
    // failed later would leave the menu locked.
    if (GetEngine().SceneIndex(name) < 0) {
        GetLog().Error("MainMenuHomeScene: cannot load \"" + name +
                       "\": it is not in the build list (content/game.json /scenes)");
        return;
    }
    // From here Push, Back, OpenWorldChoose, OpenStartMenu and a second LoadScene all do nothing.
    m_loading = true;
    Show(WorldsChoose.Get(), false);
    // Shown directly, without a stack entry, so Back and ShowTop never treat the loading screen as
    // a panel to close.
    Show(LoadingScreen.Get(), true);
    StartSequence(LoadingSequence(&GetEngine(), name, slider, progressText));
}

// --- MainMenuPanel ------------------------------------------------------------------------------

void MainMenuPanel::Describe(platform::TypeInfo<MainMenuPanel>& type) {
    // Only these operations are forwarded; the sound and music switches and the exit, reset and
    // settings calls have no counterpart here.
    type.Op("Open", &MainMenuPanel::Open)
        .Op("Popup", &MainMenuPanel::Popup)
        .Op("Back", &MainMenuPanel::Back)
        .Op("OpenStartMenu", &MainMenuPanel::OpenStartMenu)
        .Op("OpenWorldChoose", &MainMenuPanel::OpenWorldChoose)
        .Op("OpenShop", &MainMenuPanel::OpenShop)
        .Op("LoadScene", &MainMenuPanel::LoadScene);
}

void MainMenuPanel::Open(const std::string& path) {
    // Instance is looked up on each call rather than stored, so the press reaches whichever menu
    // is current. The other forwards work the same way.
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->Open(path);
}
void MainMenuPanel::Popup(const std::string& path) {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->Popup(path);
}
void MainMenuPanel::Back() {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->Back();
}
void MainMenuPanel::OpenStartMenu() {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->OpenStartMenu();
}
void MainMenuPanel::OpenWorldChoose() {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->OpenWorldChoose();
}
void MainMenuPanel::OpenShop(bool open) {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->OpenShop(open);
}
void MainMenuPanel::LoadScene(const std::string& name) {
    if (MainMenuHomeScene* menu = MainMenuHomeScene::Instance.Get()) menu->LoadScene(name);
}
