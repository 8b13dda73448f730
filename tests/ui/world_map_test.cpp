// The world map of the main menu: the page it opens on, the look of the level buttons, paging
// under the black flash, and choosing a level.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "game/global_value.h"
#include "game/level_map_type.h"
#include "main_menu_panels.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui/black_screen_ui.h"
#include "ui/map_controller_ui.h"

namespace {

using ui_testing::MenuPanels;
using WorldMap = MenuPanels;

const std::string kMap = "Canvas/WorldMap";

// Builds the button's path from a level number counted from 1. Subtracting 1 first keeps the tenth
// level on its page: 10 gives 9 / 10 + 1 = 1, and 11 gives 10 / 10 + 1 = 2.
std::string Level(int n) {
    const int page = (n - 1) / 10 + 1;
    return kMap + "/Pages/Page" + std::to_string(page) + "/Level" + std::to_string(n);
}

// The highest level is stored before the menu opens, since the map picks its page while opening.
// Level 25 lands on page 3, the last, so forward is off; 40 would be page 4 and is held at 3.
TEST_F(WorldMap, OpensOnThePageOfTheHighestUnlockedLevelWithThePageButtonsToMatch) {
    struct Case {
        int highest;
        int page;
        bool back;
        bool forward;
    };
    // Ten levels a page: the tenth level is still on the first page; past the last page it clamps.
    const Case cases[] = {{1, 1, false, true}, {9, 1, false, true},  {10, 1, false, true},
                          {11, 2, true, true}, {25, 3, true, false}, {40, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelHighest " + std::to_string(c.highest));
        GlobalValue::LevelHighest(c.highest);
        OpenMenu();
        Open("WorldMap");
        MapControllerUI& map = *MapControllerUI::instance;
        EXPECT_EQ(map.currentPos, c.page);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(Shown(kMap + "/Pages/Page" + std::to_string(p)), p == c.page) << "page " << p;
        EXPECT_EQ(At(kMap + "/Prev").GetComponent<platform::Button>()->IsInteractable(), c.back);
        EXPECT_EQ(At(kMap + "/Next").GetComponent<platform::Button>()->IsInteractable(), c.forward);
    }
    // The search text has to match the logged line letter for letter, spelling included.
    EXPECT_TRUE(Logged().Contains("ON ENALBE"));
    EXPECT_EQ(SoundManager::Instance->musicAudio->clip.Name(), "music_level_2") << "the world-choice music";
}

TEST_F(WorldMap, LevelButtonsShowLockedCurrentAndPassedLevelsAndTheScrollsFound) {
    GlobalValue::LevelHighest(5);
    // The key ends in the level number followed by the scroll number, so these two mark scrolls 1
    // and 3 of level 4.
    GlobalValue::SetInt("AteScroll41", 1);
    GlobalValue::SetInt("AteScroll43", 1);
    OpenMenu();
    Open("WorldMap");
    struct Case {
        int level;
        bool number, lock, open, pass, stars, star1, star2, star3, usable;
    };
    const Case cases[] = {
        {4, true, false, false, true, true, true, false, true, true},       // passed, scrolls 1 and 3
        {3, true, false, false, true, false, false, false, false, true},    // passed, no scroll: no row
        {5, true, false, true, false, false, false, false, false, true},    // the current level
        {6, false, true, false, false, false, false, false, false, false},  // locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string at = Level(c.level);
        EXPECT_EQ(Shown(at + "/Number"), c.number);
        if (c.number) {
            EXPECT_EQ(TextOf(at + "/Number"), std::to_string(c.level));
        }
        EXPECT_EQ(Shown(at + "/Lock"), c.lock);
        EXPECT_EQ(Shown(at + "/Open"), c.open);
        EXPECT_EQ(Shown(at + "/Pass"), c.pass);
        EXPECT_EQ(Shown(at + "/Stars"), c.stars);
        // The stars are read by their own switch, not by Shown, because they sit under the Stars
        // row: when the row is off, Shown would be false for a star whatever its own state.
        EXPECT_EQ(At(at + "/Stars/Star1").ActiveSelf(), c.star1);
        EXPECT_EQ(At(at + "/Stars/Star2").ActiveSelf(), c.star2);
        EXPECT_EQ(At(at + "/Stars/Star3").ActiveSelf(), c.star3);
        EXPECT_EQ(At(at).GetComponent<platform::Button>()->IsInteractable(), c.usable);
    }
}

TEST_F(WorldMap, PagesTurnOnceUnderTheBlackFlashAndStopAtTheEnds) {
    OpenMenu();
    Open("WorldMap");
    MapControllerUI& map = *MapControllerUI::instance;
    const platform::CanvasGroup& flash = *BlackScreenUI::instance->canvas;
    // Two calls with no tick between them: the second falls within the flash and must be dropped,
    // so the map ends on page 2 and not 3.
    map.Next();
    map.Next();  // within the flash: ignored
    Step(3);
    EXPECT_GT(flash.alpha, 0.0f) << "the flash covers the change";
    EXPECT_TRUE(Shown(kMap + "/Pages/Page1")) << "the old page stays until the screen is dark";
    StepSeconds(0.3f);
    EXPECT_EQ(map.currentPos, 2);
    EXPECT_TRUE(Shown(kMap + "/Pages/Page2"));
    EXPECT_FALSE(Shown(kMap + "/Pages/Page1"));
    EXPECT_EQ(flash.alpha, 0.0f);
    Touch(kMap + "/Next");
    StepSeconds(0.3f);
    EXPECT_EQ(map.currentPos, 3);
    EXPECT_FALSE(At(kMap + "/Next").GetComponent<platform::Button>()->IsInteractable());
    // Called directly because the button is disabled here; the method has to hold the page at 3 by
    // itself.
    map.Next();
    StepSeconds(0.3f);
    EXPECT_EQ(map.currentPos, 3) << "no page after the last";
    Touch(kMap + "/Prev");
    StepSeconds(0.3f);
    EXPECT_EQ(map.currentPos, 2);
    EXPECT_TRUE(map.allowPressButton);
}

TEST_F(WorldMap, ALockedLevelCannotBeChosen) {
    // A value that no level uses, so the final check can tell that the refused choice did not
    // store 2.
    GlobalValue::levelPlaying = -1;
    OpenMenu();
    Open("WorldMap");
    // Tries both ways in: the tap meets the disabled button, while the direct call goes past it,
    // so LoadScene has to check the lock itself.
    Touch(Level(2));
    At(Level(2)).GetComponent<MainMenu_Level>()->LoadScene();  // a stale binding or a key
    Step(3);
    EXPECT_EQ(SceneName(), "MenuPanels");
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_TRUE(Logged().Contains("MainMenu_Level: level 2 is locked"));
}

TEST_F(WorldMap, ALevelWithoutAMapIsRefusedWithALogLine) {
    // Unlocks level 29 so that the refusal can come from its having no map and not from the lock.
    GlobalValue::LevelHighest(29);
    OpenMenu();
    Open("WorldMap");
    At(Level(29)).GetComponent<MainMenu_Level>()->LoadScene();
    Step(3);
    EXPECT_EQ(SceneName(), "MenuPanels");
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_TRUE(Logged().Contains("MainMenu_Level: level 29 has no playable map"));
}

TEST_F(WorldMap, ChoosingALevelStoresItsNumberAndLoadsTheLevelScene) {
    OpenMenu();
    Open("WorldMap");
    Touch(Level(1));
    StepSeconds(0.2f);
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    ASSERT_EQ(SceneName(), "Playing");
    ASSERT_NE(LevelMapType::Instance.Get(), nullptr) << "the level's map was built";
    // Longer than the 2 s start screen, after which the game state turns to Playing.
    StepSeconds(2.1f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_EQ(TextOf("Canvas/Startmenu/Panel/World"), "LEVEL: 1");
}

TEST_F(WorldMap, BackReturnsToTheHomePanelAndUnlockAllReloadsTheScene) {
    GlobalValue::LevelHighest(7);
    OpenMenu();
    Open("WorldMap");
    Touch(kMap + "/Back");
    EXPECT_TRUE(Shown("Canvas/Home"));
    EXPECT_FALSE(Shown(kMap));
    EXPECT_EQ(SoundManager::Instance->musicAudio->clip.Name(), "music_menu") << "the map's own clip";
    // Switches the panel back on, because Back has hidden it, so that the map is showing when
    // UnlockAllLevels reloads the scene; finding it hidden afterwards proves that the scene is
    // fresh.
    At("Canvas/WorldMap").SetActive(true);
    MapControllerUI::instance->UnlockAllLevels();
    Step(2);
    // The unlock adds 1000 to the stored highest level: 7 becomes 1007.
    EXPECT_EQ(GlobalValue::LevelHighest(), 1007);
    EXPECT_EQ(SceneName(), "MenuPanels");
    EXPECT_FALSE(Shown(kMap)) << "a fresh copy of the scene";
}

TEST_F(WorldMap, WorldsBeyondTheWorldReachedAreLocked) {
    // No highest level is written here, so the store's starting progress applies and World1 alone
    // is open.
    OpenMenu();
    Open("WorldMap");
    EXPECT_FALSE(Shown(kMap + "/Worlds/World1/Locked"));
    EXPECT_TRUE(At(kMap + "/Worlds/World1").GetComponent<platform::Button>()->IsInteractable());
    for (const char* world : {"World2", "World3"}) {
        EXPECT_TRUE(Shown(kMap + "/Worlds/" + world + "/Locked")) << world;
        EXPECT_FALSE(At(kMap + "/Worlds/" + world).GetComponent<platform::Button>()->IsInteractable())
            << world;
    }
    Touch(kMap + "/HelpButton");
    EXPECT_TRUE(Shown(kMap + "/Help"));
    Touch(kMap + "/Help/Box/Close");
    EXPECT_FALSE(Shown(kMap + "/Help"));
}

}  // namespace
