// The in-level menus as the level scene ships them: the heads-up display, pausing, the continue
// offer, game over, the results and the scene loads they lead to, worked by touch and keyboard.
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "game/level_map_type.h"
#include "platform/audio/audio_source.h"
#include "platform/input/key.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/player.h"
#include "playing_scene.h"
#include "ui/menu_ask_save_me.h"
#include "ui/menu_keys.h"

namespace {

using platform::Key;
using ui_testing::PlayingScene;

using Menus = PlayingScene;

// The answer is also false when there is no sound service or no music source, so only a true
// result proves that a source exists.
bool MusicMuted() {
    const SoundManager* sound = SoundManager::Instance.Get();
    return sound && sound->musicAudio && sound->musicAudio->mute;
}

TEST_F(Menus, TheHeadsUpDisplayShowsScoreCoinsDartsAndLives) {
    // The stored values are written before the level loads, so the scene starts from them.
    GlobalValue::SavedCoins(250);
    GlobalValue::SaveLives(4);
    GlobalValue::Bullets(6);
    LoadAndPlay();
    EXPECT_TRUE(Shown("Canvas/GUI"));
    EXPECT_FALSE(Shown("Canvas/Startmenu"));
    Manager().AddPoint(1234);
    // The display takes over new values during a frame, so each change needs a step before its
    // text is read. The score is padded to seven digits: 1234 reads 0001234.
    Step();
    EXPECT_EQ(TextOf("Canvas/GUI/Score"), "0001234");
    EXPECT_EQ(TextOf("Canvas/GUI/Coins/Count"), "250");
    EXPECT_EQ(TextOf("Canvas/GUI/Lives/Count"), "4");
    // The text is the count over the limit. Six of six is drawn red and five of six white, so the
    // colour follows equality with the limit, and one reference serves both checks.
    const platform::Text& darts = *At("Canvas/GUI/Darts/Count").GetComponent<platform::Text>();
    EXPECT_EQ(darts.text, "6/6");
    EXPECT_EQ(darts.color, (platform::Color{1, 0, 0, 1})) << "red at the limit";
    GlobalValue::Bullets(5);
    Step();
    EXPECT_EQ(darts.text, "5/6");
    EXPECT_EQ(darts.color, (platform::Color{1, 1, 1, 1}));
    // The health bar empties toward its left end with the hero's health.
    Player& hero = *Manager().Player();
    hero.Health = 1;
    Step();
    EXPECT_NEAR(At("Canvas/GUI/HealthBar/Fill").GetTransform().LocalScale().x,
                static_cast<float>(hero.Health) / static_cast<float>(hero.maxHealth), 1e-6f);
}

TEST_F(Menus, TheStartScreenNamesTheLevelAndTheAttempts) {
    GlobalValue::Attempt(3);
    // Loading without playing leaves the start screen up, and a single step is short enough to
    // find it still there.
    Load(4);
    Step();
    EXPECT_TRUE(Shown("Canvas/Startmenu"));
    EXPECT_FALSE(Shown("Canvas/GUI"));
    EXPECT_EQ(TextOf("Canvas/Startmenu/Panel/World"), "LEVEL: 4");
    EXPECT_EQ(TextOf("Canvas/Startmenu/Panel/Attempts"), "ATTEMPTS: 3");
}

TEST_F(Menus, PausingTwiceRestoresTheClockAndTheMusic) {
    LoadAndPlay();
    // Loading may already have played clicks, so the two key presses are counted against this
    // starting value.
    const int clicks = Audio().OneShotCount("click");
    Hit(Key::Escape);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(MusicMuted());
    EXPECT_TRUE(Shown("Canvas/GamePause"));
    EXPECT_FALSE(Shown("Canvas/GUI"));
    const auto paused = engine.GetClock().Time();
    // Ticks keep running during a pause and only scaled time stops, so these 30 steps would show
    // any leak in the clock.
    Step(30);
    EXPECT_EQ(engine.GetClock().Time(), paused) << "game time stands still";
    Hit(Key::Escape);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(Shown("Canvas/GamePause"));
    EXPECT_TRUE(Shown("Canvas/GUI"));
    EXPECT_EQ(Audio().OneShotCount("click"), clicks + 2);
}

TEST_F(Menus, ThePauseButtonAndTheResumeButtonWorkByTouch) {
    LoadAndPlay();
    Touch("Canvas/GUI/Pause");
    EXPECT_EQ(TimeScale(), 0.0f);
    // The clock is at zero here, so the resume button has to react without any game time passing.
    Touch("Canvas/GamePause/Panel/Resume");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("Canvas/GUI"));
}

TEST_F(Menus, ThePauseKeyDoesNothingOutsideARun) {
    // No lives and enough coins make the game over lead to the continue offer, which stops the
    // clock just as a pause does.
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(150);
    Load();
    Hit(Key::Escape);
    EXPECT_EQ(TimeScale(), 1.0f) << "the start screen is not paused";
    // The start screen has to run out first, so that the game over below hits a run in progress.
    StepSeconds(2.1f);
    Manager().GameOver(false);
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown("Canvas/SaveMe"));
    EXPECT_EQ(TimeScale(), 0.0f);
    // The time scale is 0 here without a pause, so a pause key that went by the clock alone would
    // take the offer for its own pause.
    Hit(Key::Escape);  // also the offer's decline key
    EXPECT_FALSE(Shown("Canvas/GamePause")) << "the offer's stopped clock is not a pause to end";
}

TEST_F(Menus, TheSwitchesFlipSoundAndMusicAndTheirIcons) {
    LoadAndPlay();
    Hit(Key::Escape);
    // Switching swaps the sprite on the same image, so these references show the new icon without
    // another lookup.
    platform::Image& sound = *At("Canvas/GamePause/Panel/Sound").GetComponent<platform::Image>();
    platform::Image& music = *At("Canvas/GamePause/Panel/Music").GetComponent<platform::Image>();
    EXPECT_EQ(sound.sprite.Name(), "menu_icon_sound_on");
    Touch("Canvas/GamePause/Panel/Sound");
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(sound.sprite.Name(), "menu_icon_sound_off");
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    Touch("Canvas/GamePause/Panel/Music");
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(music.sprite.Name(), "menu_icon_music_off");
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    Touch("Canvas/GamePause/Panel/Sound");
    Touch("Canvas/GamePause/Panel/Music");
    // The second touch brings sound back to full volume but music to the volume set on the sound
    // service, which need not be 1.
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), SoundManager::Instance->musicsGameVolume);
}

TEST_F(Menus, TheArrowsAndEnterWorkThePausePanel) {
    LoadAndPlay();
    Hit(Key::Escape);
    const MenuKeys& keys = *At("Canvas/GamePause").GetComponent<MenuKeys>();
    ASSERT_NE(keys.Selected(), nullptr);
    EXPECT_EQ(keys.Selected()->Object().Name(), "Resume") << "the first button is ready for Enter";
    EXPECT_GT(keys.Selected()->GetTransform().LocalScale().x, 1.0f) << "and drawn larger";
    // Each press moves the selection by one button, so three to the right lead from Resume to
    // Sound and three to the left lead back.
    Hit(Key::Right);
    Hit(Key::Right);
    Hit(Key::Right);
    EXPECT_EQ(keys.Selected()->Object().Name(), "Sound");
    Hit(Key::Left);
    Hit(Key::Left);
    Hit(Key::Left);
    EXPECT_EQ(keys.Selected()->Object().Name(), "Resume");
    // The enlargement belongs to the selection alone: once it has moved on, the button is back at
    // its plain scale.
    EXPECT_EQ(At("Canvas/GamePause/Panel/Sound").GetTransform().LocalScale().x, 1.0f);
    Hit(Key::Return);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/GamePause"));
}

TEST_F(Menus, AStoredLifePaysTheContinueAtOnce) {
    // With a life in store the continue pays for itself when the offer would open, one second
    // after the death: lives go from 2 to 1 and the clock is left running. The run is live again
    // within another 1.6 s.
    GlobalValue::SaveLives(2);
    GlobalValue::SavedCoins(100);
    LoadAndPlay();
    Manager().GameOver(false);
    ASSERT_EQ(Manager().State, GameState::Waiting) << "100 coins make a continue possible";
    StepSeconds(1.1f);
    EXPECT_EQ(GlobalValue::SaveLives(), 1);
    EXPECT_FALSE(Shown("Canvas/SaveMe")) << "the panel never waits";
    EXPECT_EQ(TimeScale(), 1.0f);
    StepSeconds(1.6f);
    EXPECT_EQ(Manager().State, GameState::Playing);
}

TEST_F(Menus, TheOfferCountsFiveHundredFramesThenTheRunIsOver) {
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(150);
    LoadAndPlay();
    Manager().GameOver(false);
    int waited = 0;
    // The limit of 120 ticks ends the loop if the panel never opens. At 60 ticks a second the
    // expected delay of one second is 60 steps, give or take one.
    while (!Shown("Canvas/SaveMe") && waited < 120) {
        Step();
        ++waited;
    }
    ASSERT_TRUE(Shown("Canvas/SaveMe"));
    EXPECT_NEAR(waited, 60, 1) << "opened 1 s after the death";
    const Menu_AskSaveMe& offer = *At("Canvas/SaveMe").GetComponent<Menu_AskSaveMe>();
    EXPECT_TRUE(At("Canvas/SaveMe/Panel/Coins").GetComponent<platform::Button>()->IsInteractable());
    EXPECT_FALSE(At("Canvas/SaveMe/Panel/Video").GetComponent<platform::Button>()->IsInteractable());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(offer.timerCountDown, 10.0f) << "its first frame comes on the next tick";
    // The countdown goes by frames because the clock is stopped: 10 over 500 frames is 0.02 a
    // frame, so 250 frames leave 10 - 250 * 0.02 = 5.
    Step(250);
    EXPECT_NEAR(offer.timerCountDown, 5.0f, 1e-3f);
    // The expected text is cut from the live value, since 250 small float steps may end just below
    // 5 and would then read 4.
    EXPECT_EQ(TextOf("Canvas/SaveMe/Panel/Timer/Count"),
              std::to_string(static_cast<int>(offer.timerCountDown)));
    EXPECT_NEAR(At("Canvas/SaveMe/Panel/Timer/Ring").GetComponent<platform::Image>()->fillAmount, 0.5f,
                1e-3f);
    // 250 + 249 frames leave one to go, so the single step after these checks is the one that must
    // close the offer.
    Step(249);
    EXPECT_TRUE(Shown("Canvas/SaveMe")) << "499 frames";
    EXPECT_EQ(Manager().State, GameState::Waiting);
    Step(1);
    EXPECT_FALSE(Shown("Canvas/SaveMe")) << "500 frames";
    EXPECT_EQ(Manager().State, GameState::Dead);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(GlobalValue::SavedCoins(), 150) << "nothing paid";
    // The clock runs again once the offer is closed, and the game over panel follows on game time.
    StepSeconds(2.1f);
    EXPECT_TRUE(Shown("Canvas/Gameover"));
    // The death has counted as an attempt: a run finished without one shows 0.
    EXPECT_EQ(TextOf("Canvas/Gameover/Panel/Attempts"), "Attempt: 1");
}

TEST_F(Menus, PayingWithCoinsTakesExactlyTheCostAndContinues) {
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(150);
    LoadAndPlay();
    // The cost is changed on the live manager before the death, so the charge must come from this
    // field: 150 - 120 = 30.
    Manager().continueCoinCost = 120;
    Manager().GameOver(false);
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown("Canvas/SaveMe"));
    Hit(Key::Return);  // the coin button is the one ready for Enter
    EXPECT_EQ(GlobalValue::SavedCoins(), 30);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/SaveMe"));
    StepSeconds(1.6f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_TRUE(Shown("Canvas/GUI"));
}

TEST_F(Menus, DecliningTheOfferEndsTheRun) {
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(150);
    LoadAndPlay();
    Manager().GameOver(false);
    StepSeconds(1.1f);
    // Declining ends the run at once, without waiting for the rest of the countdown, and leaves
    // the coins alone.
    Touch("Canvas/SaveMe/Panel/NoThanks");
    EXPECT_EQ(Manager().State, GameState::Dead);
    EXPECT_EQ(GlobalValue::SavedCoins(), 150);
}

TEST_F(Menus, TheResultsPanelOpensTenSecondsAfterTheFinish) {
    LoadAndPlay();
    Manager().GameFinish(0);
    Step();  // FinishGame runs on the next tick
    EXPECT_FALSE(Shown("Canvas/GUI"));
    // The panel is caught between two moments: still closed after 9.9 s and open after 10.05 s,
    // each counted from the step above.
    StepSeconds(9.9f);
    EXPECT_FALSE(Shown("Canvas/GameFinish"));
    StepSeconds(0.15f);
    EXPECT_TRUE(Shown("Canvas/GameFinish"));
    EXPECT_EQ(TextOf("Canvas/GameFinish/Panel/Attempts"), "Attempt: 0");
}

TEST_F(Menus, TheResultsRevealTheScrollsFoundOneBySecond) {
    Load(1);
    GlobalValue::SetScrollLevelAte(1);
    GlobalValue::SetScrollLevelAte(3);
    StepSeconds(2.1f);
    // Opening the panel directly skips the ten-second wait, so the reveal is timed from the
    // panel's own first frame, the next step.
    Menu().GameFinish->SetActive(true);
    Step();  // its first frame
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls"));
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Boss1"));
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot1/Unknown"));
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot1/Scroll"));
    StepSeconds(0.51f);
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot1/Scroll")) << "after 0.5 s";
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot1/Star"));
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot1/Unknown"));
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot3/Scroll"));
    // This brings the panel to 1.51 s, just past the moment for slot 3. Slot 2 was not found, so
    // it keeps its unknown mark and plays no sound, which leaves two reveals in the count below.
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot3/Scroll")) << "after 1.5 s";
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot2/Scroll"));
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Scrolls/Slot2/Unknown"));
    EXPECT_EQ(Audio().OneShotCount("scroll_reveal"), 2);
    StepSeconds(1.1f);
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Buttons"));
}

TEST_F(Menus, BossFightResultsShowTheBossOfThatLevelInsteadOfScrolls) {
    Load(20);
    // The type is overridden on the loaded map before its first frame, so the test does not depend
    // on what kind of map level 20 is.
    LevelMapType::Instance->levelType = LEVELTYPE::BossFight;
    Step();
    Menu().GameFinish->SetActive(true);
    Step();
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Scrolls"));
    EXPECT_TRUE(Shown("Canvas/GameFinish/Panel/Boss2"));
    EXPECT_FALSE(Shown("Canvas/GameFinish/Panel/Boss1"));
}

TEST_F(Menus, NextLevelUnlocksOnlyFromTheNewestLevel) {
    // Finishing level 1 as the highest unlocks 2, replaying it with 3 reached leaves 3, and
    // finishing 3 as the highest unlocks 4.
    const struct {
        int playing;
        int highest;
        int expectHighest;
    } cases[] = {{1, 1, 2}, {1, 3, 3}, {3, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.playing) + " of highest " + std::to_string(c.highest));
        GlobalValue::LevelHighest(c.highest);
        LoadAndPlay(c.playing);
        Manager().GameFinish(0);
        // The wait runs past the ten seconds before the results, since the next-level button
        // belongs to that panel.
        StepSeconds(10.5f);
        ASSERT_TRUE(Shown("Canvas/GameFinish"));
        Menu().NextLevel();
        EXPECT_EQ(GlobalValue::LevelHighest(), c.expectHighest);
        // The level to play moves on in all three cases, even when nothing new is unlocked.
        EXPECT_EQ(GlobalValue::levelPlaying, c.playing + 1);
        EXPECT_TRUE(Shown("Canvas/Loading"));
        // The load is only requested by the call above and takes place during this step, so the
        // loading panel has to be checked before it.
        Step();
        EXPECT_EQ(Manager().State, GameState::Menu) << "the level scene loaded again";
    }
}

TEST_F(Menus, LeavingForTheMenuCostsALifeUnlessTheLevelIsFinished) {
    GlobalValue::SaveLives(3);
    LoadAndPlay();
    // The three calls follow one another without a step, so the requested scene change does not
    // take the level away between them.
    Menu().HomeScene();
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    EXPECT_TRUE(Shown("Canvas/Loading")) << "on its way to the main menu";
    Manager().GameFinish(0);
    Menu().HomeScene();
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    LevelMapType::Instance->playerNoLimitLife = true;
    // The finished state would spare the life by itself, so the run is made live again and only
    // the no-limit flag is left to keep the count at 2.
    Manager().State = GameState::Playing;
    Menu().HomeScene();
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

TEST_F(Menus, TheLoadingBarShowsTheShareOfNinetyPercent) {
    // The share is the progress divided by 0.9 and held between 0 and 1: 0.45 / 0.9 = 0.5, while
    // 1.0 would give 1.11 and is cut to 1. The function is static, so no scene has to be loaded.
    EXPECT_FLOAT_EQ(MenuManager::LoadingShare(0.45f), 0.5f);
    EXPECT_FLOAT_EQ(MenuManager::LoadingShare(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(MenuManager::LoadingShare(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(MenuManager::LoadingShare(-1.0f), 0.0f);
}

TEST_F(Menus, RestartFromTheGameOverPanelReloadsTheLevel) {
    // Without coins no continue is offered, so the death leads straight to the game over panel.
    GlobalValue::SavedCoins(0);
    LoadAndPlay();
    Manager().GameOver(false);
    StepSeconds(2.1f);
    ASSERT_TRUE(Shown("Canvas/Gameover"));
    Touch("Canvas/Gameover/Panel/Retry");
    // The reload happens in this step, after which the level is back at its start screen.
    Step();
    EXPECT_EQ(Manager().State, GameState::Menu);
    EXPECT_TRUE(Shown("Canvas/Startmenu"));
}

}  // namespace
