#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/time/sequence.h"

namespace platform {
class Image;
class Slider;
class Text;
}  // namespace platform

/// The in-level menu controller: the start screen, the heads-up display, the pause panel, the
/// end-of-run panels, the level's sound and music switches and the scene loads that leave the
/// level (behind the loading screen and its progress bar).
class MenuManager final : public platform::Behaviour {
public:
    static inline platform::Ref<MenuManager> Instance;

    platform::Ref<platform::SceneObject> Startmenu;
    /// Heads-up display root.
    platform::Ref<platform::SceneObject> GUI;
    platform::Ref<platform::SceneObject> Gameover;
    platform::Ref<platform::SceneObject> GameFinish;
    platform::Ref<platform::SceneObject> GamePause;
    /// On-screen controls root.
    platform::Ref<platform::SceneObject> Controller;
    platform::Ref<platform::SceneObject> SaveMe;
    platform::Ref<platform::SceneObject> Loading;
    /// The switch icons and their two looks.
    platform::Ref<platform::Image> soundImage;
    platform::Ref<platform::Image> musicImage;
    platform::SpriteRef soundImageOn;
    platform::SpriteRef soundImageOff;
    platform::SpriteRef musicImageOn;
    platform::SpriteRef musicImageOff;
    /// Finishes the level at once; shown only when the device settings ask for it.
    platform::Ref<platform::SceneObject> passLevelButton;
    /// Loading progress, both optional.
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Text> progressText;

    static void Describe(platform::TypeInfo<MenuManager>& type);

    /// Pauses the run, or resumes it when the pause panel is up.
    void Pause();
    void RestartGame();
    /// Unlocks (when this is the newest level) and plays the next level.
    void NextLevel();
    /// Back to the main menu; leaving a run early costs a life.
    void HomeScene();
    void TurnSound();
    void TurnMusic();
    void TurnController(bool turnOn);
    /// Shows the heads-up display unless the game manager hides it.
    void TurnGUI(bool turnOn);
    void ForceFinishLevel();
    void OpenStoreLink();
    /// true: the continue panel is shown 1 second later; false: hidden at once.
    void OpenSaveMe(bool open);
    void Gamefinish();
    void GameOver();

    /// The whole-number percentage and bar value the loading screen shows for a load `progress`
    /// (a background load stops at 0.9 until it is done).
    [[nodiscard]] static float LoadingShare(float progress);
    /// The pause panel is up.
    [[nodiscard]] bool IsPaused() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    platform::Sequence StartCo(float t);
    platform::Sequence OpenSaveMeCo();
    platform::Sequence GameOverCo();
    platform::Sequence GamefinishCo();
    platform::Sequence ShowResultsCo();
    platform::Sequence LoadingCo(std::string name);
    void LoadScene(const std::string& name);
    void ShowSwitchIcons();

    platform::SequenceHandle m_openSaveMe;
    bool m_loading = false;
};
