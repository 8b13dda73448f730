// The main menu as the scene ships it: the panel stack and Back, the settings switches, the reset
// question, the once-only finished-game panel, the opening jingle and the loading screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "main_menu_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/services/application.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace {

using menus_testing::MainMenuScene;
using platform::Key;

using MainMenu = MainMenuScene;

// Drives the shipped main menu by touches, keys and direct calls, then compares the panel stack,
// what is on screen, the sound state and the raw stored values. Values that the menu reads while
// opening are written before the scene loads. Several tests open the menu again within one test:
// the scene is new each time while the store and the static values carry over, which is how
// lasting and once-only behaviour is checked. Widgets are found by their path in the scene, so
// renaming one there breaks the tests that touch it.
const std::string kStart = "Canvas/StartMenu";

TEST_F(MainMenu, OpensOnTheStartMenuWithTheAttemptsAndTheStoreInitialised) {
    // Written before the scene loads, so the label checked below has to show this number.
    GlobalValue::Attempt(4);
    // The flag must be off at the start, or finding it set at the end would prove nothing about
    // the set-up.
    ASSERT_FALSE(GlobalValue::isSetDefaultValue());
    OpenMenu();
    EXPECT_EQ(Panels(), std::vector<std::string>{kStart});
    EXPECT_TRUE(Shown(kStart));
    for (const char* hidden : {"Canvas/WorldsChoose", "Canvas/Shop", "Canvas/Settings", "Canvas/ExitPanel",
                               "Canvas/AskReset", "Canvas/Loading", "Canvas/FinishGame"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(TextOf("Canvas/StartMenu/Attempts"), "ATTEMPTS: 4");
    EXPECT_EQ(Raw("isSetDefaultValue"), 1) << "the first run's set-up ran";
}

// Each step: what the player does, then the stack bottom first (the start menu stays at the
// bottom under the screens) and what must be on screen.
TEST_F(MainMenu, BackWalksThePanelsAndAsksBeforeLeaving) {
    OpenMenu();
    enum class Do { Touch, Key };
    // Each row starts from the state the row before left, so rows cannot be moved or run alone.
    // Escape, for example, closes the reset question in one row, and opens the exit panel in
    // another where only the start menu is left.
    const struct {
        Do what;
        std::string target;  // a widget path, or a key name
        std::vector<std::string> stack;
        // Not the same as the stack: under Settings the start menu stays on the stack but is
        // hidden, while the reset question and the exit panel leave the panel beneath them
        // visible.
        std::vector<std::string> shown;
    } steps[] = {
        {Do::Touch, "Canvas/StartMenu/Settings", {kStart, "Canvas/Settings"}, {"Canvas/Settings"}},
        {Do::Touch,
         "Canvas/Settings/Panel/Reset",
         {kStart, "Canvas/Settings", "Canvas/AskReset"},
         {"Canvas/Settings", "Canvas/AskReset"}},
        {Do::Key, "Escape", {kStart, "Canvas/Settings"}, {"Canvas/Settings"}},
        {Do::Key, "Backspace", {kStart}, {kStart}},  // the pad's B
        {Do::Touch, "Canvas/StartMenu/Play", {kStart, "Canvas/WorldsChoose"}, {"Canvas/WorldsChoose"}},
        {Do::Touch, "Canvas/WorldsChoose/Back", {kStart}, {kStart}},
        {Do::Touch, "Canvas/StartMenu/Shop", {kStart, "Canvas/Shop"}, {"Canvas/Shop"}},
        {Do::Key, "Escape", {kStart}, {kStart}},
        {Do::Key, "Escape", {kStart, "Canvas/ExitPanel"}, {kStart, "Canvas/ExitPanel"}},
        {Do::Key, "Escape", {kStart}, {kStart}},
        {Do::Touch, "Canvas/StartMenu/Quit", {kStart, "Canvas/ExitPanel"}, {kStart, "Canvas/ExitPanel"}},
        {Do::Touch, "Canvas/ExitPanel/Panel/No", {kStart}, {kStart}},
    };
    // A panel is only checked if it is listed here, so a new panel used in the rows has to be
    // added too.
    const std::vector<std::string> panels = {kStart,
                                             "Canvas/WorldsChoose",
                                             "Canvas/Shop",
                                             "Canvas/Settings",
                                             "Canvas/AskReset",
                                             "Canvas/ExitPanel"};
    for (const auto& step : steps) {
        if (step.what == Do::Touch) {
            Touch(step.target);
        } else {
            // The name has to be one that KeyFromName knows, because its result is dereferenced
            // directly.
            Hit(*platform::KeyFromName(step.target));
        }
        EXPECT_EQ(Panels(), step.stack) << "after " << step.target;
        for (const std::string& panel : panels) {
            const bool want = std::find(step.shown.begin(), step.shown.end(), panel) != step.shown.end();
            // Compares both ways, so a panel left on screen by mistake fails as well as a missing
            // one.
            EXPECT_EQ(Shown(panel), want) << panel << " after " << step.target;
        }
    }
    // The rows opened the exit panel twice and closed it by Escape and by No; neither may have
    // asked to quit.
    EXPECT_FALSE(platform::Application::Of(engine).QuitRequested());
    Touch("Canvas/StartMenu/Quit");
    Touch("Canvas/ExitPanel/Panel/Yes");
    EXPECT_TRUE(platform::Application::Of(engine).QuitRequested()) << "leaving ends the application";
}

TEST_F(MainMenu, SwitchesTurnTheRunValuesIconsAndVolumesAndHoldAcrossScenes) {
    OpenMenu();
    Touch("Canvas/StartMenu/Settings");
    // Looks the widget up afresh on each call, so it still works after OpenMenu has replaced the
    // scene.
    const auto icon = [&](const char* name) {
        return At(std::string("Canvas/Settings/Panel/") + name)
            .GetComponent<platform::Image>()
            ->sprite.Name();
    };
    EXPECT_EQ(icon("Sound"), "menu_icon_sound_on");
    Touch("Canvas/Settings/Panel/Sound");
    Touch("Canvas/Settings/Panel/Music");
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(icon("Sound"), "menu_icon_sound_off");
    EXPECT_EQ(icon("Music"), "menu_icon_music_off");
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);

    // The level scene and the next main menu start with the switches as they were left.
    Load(1);
    Step();
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    OpenMenu();
    Touch("Canvas/StartMenu/Settings");
    EXPECT_EQ(icon("Music"), "menu_icon_music_off");
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    Touch("Canvas/Settings/Panel/Music");
    EXPECT_TRUE(GlobalValue::isMusic);
    // Compared with the manager's own field and not with a number, so the music level can be tuned
    // without touching the test.
    EXPECT_EQ(SoundManager::MusicVolume(), SoundManager::Instance->musicsGameVolume);
}

TEST_F(MainMenu, ResetAsksFirstThenWipesTheProgressAndStartsAfresh) {
    GlobalValue::SavedCoins(500);
    GlobalValue::LevelHighest(7);
    OpenMenu();
    Touch("Canvas/StartMenu/Settings");
    Touch("Canvas/Settings/Panel/Reset");
    Touch("Canvas/AskReset/Panel/No");
    EXPECT_EQ(Raw("Coins"), 500) << "keeping changes nothing";
    // No closed only the question, so Settings is still open and its Reset button can be touched
    // again.
    Touch("Canvas/Settings/Panel/Reset");
    Touch("Canvas/AskReset/Panel/Yes");
    Step(3);
    EXPECT_EQ(GetScene().Name(), "MainMenu");
    // Settings was open when Yes was touched, so a stack with only the start menu shows that the
    // menu was built anew.
    EXPECT_EQ(Panels(), std::vector<std::string>{kStart}) << "the menu opened again";
    EXPECT_EQ(Raw("Coins"), -999);
    EXPECT_EQ(Raw("LevelHighest"), -999);
    EXPECT_EQ(Raw("isSetDefaultValue"), 1) << "the first run's set-up ran again";
}

TEST_F(MainMenu, TheFinishedGamePanelShowsOncePerInstallation) {
    GlobalValue::LevelHighest(29);
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/FinishGame")) << "not before level 30";
    // The open menu has already made its check at 29, so the new value counts only from the next
    // opening.
    GlobalValue::LevelHighest(30);
    OpenMenu();
    EXPECT_TRUE(Shown("Canvas/FinishGame"));
    EXPECT_TRUE(Shown(kStart)) << "over the start menu";
    // Stored as soon as the panel shows, before Close is touched, so leaving the game with the
    // panel open still uses up its one showing.
    EXPECT_EQ(Raw("isFinishGameShown"), 1);
    Touch("Canvas/FinishGame/Panel/Close");
    EXPECT_FALSE(Shown("Canvas/FinishGame"));
    // The highest level is still 30 here, so the panel stays away because of the stored flag
    // alone.
    OpenMenu();
    EXPECT_FALSE(Shown("Canvas/FinishGame")) << "never again";
}

TEST_F(MainMenu, TheFirstOpeningPlaysTheJingleOverMutedMusicThenRestartsIt) {
    // Loads without OpenMenu, which would run the first frame itself: the test's clip has to be in
    // place before that frame starts the jingle.
    engine.LoadSceneNow(engine.SceneIndex("MainMenu"));
    SoundManager& sound = *SoundManager::Instance;
    sound.beginSoundInMainMenu = platform::MakeAudioClip("jingle", 3.0f);
    Step();
    EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu);
    EXPECT_TRUE(sound.musicAudio->mute);
    EXPECT_EQ(Audio().OneShotCount("jingle"), 1);
    // 2.9 and then 0.2 seconds put one check on each side of the clip's 3 seconds.
    StepSeconds(2.9f);
    EXPECT_TRUE(sound.musicAudio->mute);
    StepSeconds(0.2f);
    EXPECT_FALSE(sound.musicAudio->mute) << "unmuted after the jingle's 3 seconds";
    EXPECT_TRUE(sound.musicAudio->isPlaying());

    engine.LoadSceneNow(engine.SceneIndex("MainMenu"));
    // Goes through Instance again, because `sound` refers to the manager found after the first
    // load.
    SoundManager::Instance->beginSoundInMainMenu = platform::MakeAudioClip("jingle", 3.0f);
    Step();
    EXPECT_FALSE(SoundManager::Instance->musicAudio->mute) << "no jingle on a later opening";
    EXPECT_EQ(Audio().OneShotCount("jingle"), 1);
}

TEST_F(MainMenu, TheLoadingBarIsFullBeforeTheLevelShowsAndASecondLoadIsIgnored) {
    OpenMenu();
    Touch("Canvas/StartMenu/Play");
    Home().LoadScene("Playing");
    // If this call replaced the first, the scene would still be MainMenu after the loop and the
    // name check would fail.
    Home().LoadScene("MainMenu");
    EXPECT_TRUE(Shown("Canvas/Loading"));
    EXPECT_FALSE(Shown("Canvas/WorldsChoose"));
    Home().Back();
    EXPECT_TRUE(Shown("Canvas/Loading")) << "no panel changes while loading";
    float bar = -1.0f;
    std::string percent;
    // The bar and the text are read before each step, so after the loop they hold what the last
    // menu frame showed. The scene check keeps the lookups from running once these widgets are
    // gone, and the limit of 10 ends the loop if the load never finishes.
    for (int i = 0; i < 10 && GetScene().Name() == "MainMenu"; ++i) {
        bar = At("Canvas/Loading/Bar").GetComponent<platform::Slider>()->value;
        percent = TextOf("Canvas/Loading/Percent");
        Step();
    }
    EXPECT_EQ(GetScene().Name(), "Playing");
    EXPECT_EQ(bar, 1.0f);
    EXPECT_EQ(percent, "100%");
}

}  // namespace
