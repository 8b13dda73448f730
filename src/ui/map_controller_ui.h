#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

/// The world map of the main menu: one page of level buttons per world, shown one at a time. It
/// opens on the page of the highest unlocked level every time its panel is shown, and pages under
/// a short black flash. The first live map wins; a second destroys its own object.
class MapControllerUI final : public platform::Behaviour {
public:
    static inline platform::Ref<MapControllerUI> instance;

    /// Parent of the pages; child i (from 0) is page i + 1.
    platform::Ref<platform::SceneObject> BlockLevel;
    int totalMaps = 1;
    /// Highest page the map opens on by itself.
    int howManyBlocks = 3;
    /// Levels per page, to find the opening page.
    int levelPerBlock = 10;
    /// The page shown, from 1.
    int currentPos = 0;
    /// Put on the music channel when leaving the map.
    platform::AudioClipRef MapSound;
    platform::Ref<platform::Button> btnNext;
    platform::Ref<platform::Button> btnPre;
    platform::Ref<platform::SceneObject> MainMenu;
    platform::Ref<platform::SceneObject> MapWorld;
    /// False while a page change runs.
    bool allowPressButton = true;

    static void Describe(platform::TypeInfo<MapControllerUI>& type);

    void Next();
    void Pre();
    void OnBackClick();
    /// Developer button: 1000 more levels unlocked, and the scene again.
    void UnlockAllLevels();
    void SetCurrentWorld(int world);

    /// The page that holds level `levelHighest` (`levelPerBlock` levels a page, level 1 on page
    /// 1), clamped to 1..`howManyBlocks`.
    [[nodiscard]] int OpeningPage(int levelHighest) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void ShowPage();
    void UpdateButtons();
    platform::Sequence Turn(int step);
};

/// A level button of the map: locked, current (the highest unlocked) or passed, with one star per
/// scroll found. It decides its look once, on its first frame.
class MainMenu_Level final : public platform::Behaviour {
public:
    bool loadSceneManual = false;
    std::string loadSceneManualName = "story1";
    int levelNumber = 1;
    platform::Ref<platform::SceneObject> imgLock;
    platform::Ref<platform::SceneObject> imgOpen;
    platform::Ref<platform::SceneObject> imgPass;
    platform::Ref<platform::Text> TextLevel;
    bool disableStarGroup = false;
    platform::Ref<platform::SceneObject> StarGroup;
    platform::Ref<platform::SceneObject> Star1;
    platform::Ref<platform::SceneObject> Star2;
    platform::Ref<platform::SceneObject> Star3;

    static void Describe(platform::TypeInfo<MainMenu_Level>& type);

    /// Starts this level (its button): stores it as `levelPlaying` and loads the level scene. A
    /// locked level, or one whose map is missing, is refused with a log line.
    void LoadScene();

protected:
    void OnFirstFrame() override;
};

/// A world button: locked beyond the stored world reached.
class MainMenu_World final : public platform::Behaviour {
public:
    int worldNumber = 1;
    platform::Ref<platform::SceneObject> Locked;

    static void Describe(platform::TypeInfo<MainMenu_World>& type);

protected:
    void OnFirstFrame() override;
};

/// Shows or hides the map's help panel.
class MainMenuHelper final : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> Helper;

    static void Describe(platform::TypeInfo<MainMenuHelper>& type);

    void ShowHelper();
    void HideHelper();

protected:
    void OnFirstFrame() override;
};
