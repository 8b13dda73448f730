#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class Image;
class Slider;
class Text;
}  // namespace platform

class SoundManager;

/// The main menu scene's controller: which panel is on screen (start menu, world choice, shop,
/// settings, the questions), the sound and music switches, and the loads that leave the scene.
///
/// Panels form a stack. `Open(path)` puts a screen on top and hides the one under it;
/// `Popup(path)` puts a question over whatever is shown; `Back()` (Escape, the pad's B, the panels'
/// back buttons) takes the top one away and shows what is under it again. On the start menu alone,
/// `Back()` asks whether to leave the game.
class MainMenuHomeScene final : public platform::Behaviour {
public:
    static inline platform::Ref<MainMenuHomeScene> Instance;

    platform::Ref<platform::SceneObject> StartMenu;
    platform::Ref<platform::SceneObject> WorldsChoose;
    platform::Ref<platform::SceneObject> LoadingScreen;
    platform::Ref<platform::SceneObject> Shop;
    platform::Ref<platform::SceneObject> Settings;
    /// Shown once per installation when the player has reached level 30.
    platform::Ref<platform::SceneObject> finishGame;
    platform::Ref<platform::SceneObject> exitPanel;
    platform::Ref<SoundManager> soundManager;
    platform::Ref<platform::SceneObject> AskResetPanel;
    platform::Ref<platform::Text> attemptTxt;
    platform::Ref<platform::Image> soundImage;
    platform::Ref<platform::Image> musicImage;
    platform::SpriteRef soundImageOn;
    platform::SpriteRef soundImageOff;
    platform::SpriteRef musicImageOn;
    platform::SpriteRef musicImageOff;
    platform::Ref<platform::Text> screenDimensionsText;
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    static void Describe(platform::TypeInfo<MainMenuHomeScene>& type);

    // --- The panel stack ------------------------------------------------------------------------
    /// Shows the panel at scene path `path` ("Canvas/Settings") on top, hiding the screen under it.
    void Open(const std::string& path);
    /// Shows the panel at `path` over what is on screen (questions, popups).
    void Popup(const std::string& path);
    /// Takes the top panel away; on the start menu alone, opens the exit question instead.
    void Back();
    /// The panel on top (the start menu when nothing else is open), or null before the first frame.
    [[nodiscard]] platform::SceneObject* Top() const;
    /// Scene paths of the stack, bottom first (what the trace reports).
    [[nodiscard]] std::vector<std::string> StackPaths() const;

    // --- Buttons --------------------------------------------------------------------------------
    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenShop(bool open);
    void OpenSettings(bool open);
    void AskReset(bool open);
    void TurnExitPanel(bool open);
    void FinishGame(bool open);
    void TurnSound();
    void TurnMusic();
    void OpenFacebook();
    void OpenStoreLink();
    void OpenGooglePlayLink();
    void ExitGame();
    void Exit();
    /// Hides the world choice, shows the loading screen and loads scene `name` behind its bar.
    void LoadScene(const std::string& name);

    /// A load has started; the menu no longer changes panels.
    [[nodiscard]] bool IsLoading() const { return m_loading; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    struct Entry {
        platform::Ref<platform::SceneObject> panel;
        bool popup = false;
    };
    platform::Sequence JingleCo(float seconds);
    void Push(platform::SceneObject* panel, bool popup);
    /// Takes `panel` out of the stack wherever it is (hidden), then shows what is on top.
    void Remove(platform::SceneObject* panel);
    void ShowTop();
    void ShowSwitchIcons();
    [[nodiscard]] bool PanelHandlesCancel() const;

    std::vector<Entry> m_stack;
    bool m_loading = false;
    int m_screenWidth = -1;
    int m_screenHeight = -1;
};

/// Put on the root of a main-menu panel kept in a template: the panel's buttons bind to these
/// operations on "." (their template's root) and reach the main menu, which the template cannot
/// name. Each does nothing while no main menu exists.
class MainMenuPanel final : public platform::Behaviour {
public:
    static void Describe(platform::TypeInfo<MainMenuPanel>& type);

    void Open(const std::string& path);
    void Popup(const std::string& path);
    void Back();
    void OpenStartMenu();
    void OpenWorldChoose();
    void OpenShop(bool open);
    void LoadScene(const std::string& name);
};
