/*
 * Takes a level run through its states and checks what the game manager does in each: the opening
 * menu, play, a finish, a death with or without an offer to continue, and the progress it stores.
 * What the scene needs at load, such as the level number, the coins or the extra hook, is set
 * before LoadLevel; simulated time is then stepped forward. Results are read from the manager's
 * State, the journal of broadcasts, the active menu panels and the null audio backend. Where a
 * delay matters, the test looks just before and just after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "game/character_holder.h"
#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "level_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/input/key.h"

namespace {

using game_testing::LevelRun;
using platform::Vec3;

// --- Start of a run ---------------------------------------------------------------------------

TEST_F(LevelRun, StartsInMenuPlacesTheHeroAndPlaysTwoSecondsLater) {
    // Set before the load, so that the message checked after the first step carries the 7.
    GlobalValue::levelPlaying = 7;
    LoadLevel();
    EXPECT_EQ(Manager().State, GameState::Menu);
    ASSERT_NE(Manager().Player(), nullptr);
    // No step has run yet, so the hero is put on the start point during the load itself.
    EXPECT_EQ(Manager().Player()->GetTransform().Position(), startPoint);
    Step();
    EXPECT_TRUE(Logged().Contains("thats the playing level value7"));
    // The start point doubles as the first checkpoint, so a continue before any SaveCheckPoint
    // brings the hero back here.
    EXPECT_EQ(Manager().currentCheckpoint.x, startPoint.x);
    EXPECT_EQ(Manager().currentCheckpoint.y, startPoint.y);
    // One step plus 1.9 s stays short of two seconds, and the further 0.2 s passes it, so the
    // change to Playing must fall in between.
    StepSeconds(1.9f);
    EXPECT_EQ(Manager().State, GameState::Menu);
    EXPECT_EQ(Count("IPlay"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_EQ(Count("IPlay"), 1);
    EXPECT_TRUE(Shown(Menu().GUI));
    EXPECT_FALSE(Shown(Menu().Startmenu));
    EXPECT_GE(Audio().OneShotCount("begin"), 1);
}

// The expected clip is the level divided by ten, cut to the last of the four clips: 9 gives 0, 12
// gives 1, 37 gives 3, and 57 would give 5 but is cut to 3. With no level chosen, -1 falls back to
// clip 0.
TEST_F(LevelRun, MusicIsChosenByBlocksOfTenLevelsAndCappedAtTheLastClip) {
    // Filled before the first load, because the scene's builder hands this list to the manager.
    for (int i = 0; i < 4; ++i)
        musics.push_back(platform::MakeAudioClip("music" + std::to_string(i), 60.0f));
    const struct {
        int level;
        int clip;
    } cases[] = {{37, 3}, {57, 3}, {-1, 0}, {9, 0}, {12, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GlobalValue::levelPlaying = c.level;
        LoadLevel();
        Step();
        // Called directly so that a case need not sit through the two seconds in the menu. The
        // chosen clip is visible at once; whether it plays is asked a step later.
        Manager().StartGame();
        EXPECT_EQ(SoundManager::Instance->musicsGame, musics[c.clip]);
        Step();
        EXPECT_TRUE(Audio().IsClipPlaying("music" + std::to_string(c.clip)));
    }
}

TEST_F(LevelRun, ControlRRestartsTheLevel) {
    LoadLevel();
    Step();
    // A reference, not an address: the new manager may well be allocated where the old one was.
    const platform::Ref<GameManager> first = &Manager();
    // Control goes down a step before R, so it is already held when R arrives. The two steps after
    // the tap give the new scene time to replace the old one.
    Press(platform::Key::LeftControl);
    Step();
    Tap(platform::Key::R);
    Step(2);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_FALSE(first) << "the old level's manager went with its scene";
    EXPECT_EQ(Manager().State, GameState::Menu);
}

TEST_F(LevelRun, PickedCharacterReplacesTheMapsHero) {
    auto character = std::make_shared<platform::Template>(
        "Hero2", [](platform::SceneObject& root) { root.AddComponent<Player>(); });
    // The choice travels as a stored id, and the holder added below supplies the template that
    // carries it. Both must be in place before the load, since the heroes are swapped during it.
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID, character->StableId());
    extra = [character](platform::Scene& scene) {
        scene.CreateObject("Holder").AddComponent<CharacterHolder>().Characters = {character};
    };
    LoadLevel();
    ASSERT_NE(Manager().Player(), nullptr);
    EXPECT_EQ(Manager().Player()->Object().Name(), "Hero2");
    EXPECT_EQ(Manager().Player()->GetTransform().Position(), startPoint);
    EXPECT_EQ(GetScene().Find("Player"), nullptr) << "the map's hero is gone at once";
    EXPECT_EQ(GetScene().FindObjectsOfType<Player>().size(), 1u);
}

// --- Finishing ---------------------------------------------------------------------------------

TEST_F(LevelRun, GameFinishRunsOnceAndFinishGameWaitsForTheNextTick) {
    LoadLevel();
    StepSeconds(2.1f);
    ASSERT_EQ(Manager().State, GameState::Playing);
    // Even a delay of 0 splits the work: the state and the broadcast change inside the call, while
    // the panels, the music and the sound wait for the next tick.
    Manager().GameFinish(0);
    EXPECT_EQ(Manager().State, GameState::Finish);
    EXPECT_EQ(Count("ISuccess"), 1);
    EXPECT_TRUE(Shown(Menu().GUI)) << "FinishGame ran inside the call";
    EXPECT_FALSE(MusicMuted());
    Manager().GameFinish(0);  // the boss dies as the hero reaches the flag
    Step();
    EXPECT_FALSE(Shown(Menu().GUI));
    EXPECT_TRUE(MusicMuted());
    Step(5);
    EXPECT_EQ(Count("ISuccess"), 1);
    EXPECT_EQ(Audio().OneShotCount("gamefinish"), 1);
    EXPECT_FALSE(Manager().Player()->isPlaying);
    StepSeconds(10.1f);
    EXPECT_TRUE(Shown(Menu().GameFinish));
}

TEST_F(LevelRun, GameFinishWithADelayWaitsThatLong) {
    LoadLevel();
    StepSeconds(2.1f);
    Manager().GameFinish(2);
    // The finish sound stands for FinishGame having run: silent at 1.9 s, played once by 2.1 s.
    StepSeconds(1.9f);
    EXPECT_EQ(Audio().OneShotCount("gamefinish"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Audio().OneShotCount("gamefinish"), 1);
}

// --- Death, continue and game over --------------------------------------------------------------

TEST_F(LevelRun, DeathWithEnoughCoinsOpensTheOfferAndItsEndCountsNoSecondAttempt) {
    // No lives are left and the offer still opens, so here the coins decide and not the lives.
    GlobalValue::SaveLives(0);
    GlobalValue::SavedCoins(150);
    LoadLevel();
    StepSeconds(2.1f);
    Manager().GameOver(false);
    EXPECT_EQ(Manager().State, GameState::Waiting);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_TRUE(Manager().Player()->isDead);
    EXPECT_FALSE(Shown(Menu().GUI));
    EXPECT_TRUE(MusicMuted());
    EXPECT_EQ(Count("IGameOver"), 0);

    Manager().GameOver(false);  // a hazard touches the dead hero
    EXPECT_EQ(Manager().State, GameState::Waiting);
    EXPECT_EQ(GlobalValue::Attempt(), 1);

    // The panel opens about a second after the death: still hidden at 0.9 s, shown by 1.1 s.
    StepSeconds(0.9f);
    EXPECT_FALSE(Shown(Menu().SaveMe));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(Menu().SaveMe));

    // The offer runs out: it starts the forced game over on the manager.
    Manager().StartSequence(Manager().GameOverCo(true));
    // No step has run since StartSequence, so the sequence has already done its first part, up to
    // Dead and the broadcast. The attempt stays at 1 because the death was counted when the offer
    // opened.
    EXPECT_EQ(Manager().State, GameState::Dead);
    EXPECT_EQ(Count("IGameOver"), 1);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
}

TEST_F(LevelRun, DeathWithoutCoinsOrVideoIsGameOverAndLaterReportsAreIgnored) {
    // 50 coins are below the 100 that a continue takes, and this scene adds no AdManager, so
    // neither way to an offer is open.
    GlobalValue::SavedCoins(50);
    LoadLevel();
    StepSeconds(2.1f);
    Manager().GameOver(false);
    EXPECT_EQ(Manager().State, GameState::Dead);
    EXPECT_EQ(Count("IGameOver"), 1);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    StepSeconds(1.9f);
    EXPECT_FALSE(Shown(Menu().Gameover));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(Menu().Gameover));
    EXPECT_EQ(Audio().OneShotCount("gameover"), 1);

    // Both kinds of late report are tried, an ordinary death and the forced game over. Neither may
    // broadcast again or count another attempt once the run is Dead.
    Manager().GameOver(false);
    Manager().StartSequence(Manager().GameOverCo(true));
    EXPECT_EQ(Manager().State, GameState::Dead);
    EXPECT_EQ(Count("IGameOver"), 1);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
}

TEST_F(LevelRun, ContinueIsOfferedByCoinsOrAReadyVideo) {
    // Either condition is enough. 100 coins is the exact lower bound and 99 misses it, while a
    // ready video makes up for having 0 or 99.
    const struct {
        int coins;
        bool adReady;
        bool offered;
    } cases[] = {{100, false, true}, {99, false, false}, {0, true, true}, {99, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, video " + (c.adReady ? "ready" : "not ready"));
        GlobalValue::SavedCoins(c.coins);
        // The hook holds a reference to this pass's case, so it has to be set anew in each pass
        // before the load.
        extra = [&c](platform::Scene& scene) {
            scene.CreateObject("Ads").AddComponent<AdManager>().isready = c.adReady;
        };
        LoadLevel();
        if (AdManager::Instance) AdManager::Instance->isready = c.adReady;  // the gateway survives loads
        Step();
        EXPECT_EQ(Manager().canBeSave(), c.offered);
        Manager().GameOver(false);
        EXPECT_EQ(Manager().State, c.offered ? GameState::Waiting : GameState::Dead);
    }
}

TEST_F(LevelRun, ContinueRespawnsAtTheCheckpointAfterTheBroadcastAndPlaysOneAndAHalfSecondsLater) {
    GlobalValue::SavedCoins(150);
    LoadLevel();
    StepSeconds(2.1f);
    Manager().SaveCheckPoint({5.0f, 1.0f});
    // The hero dies away from the checkpoint on purpose: the probe's journal then tells whether
    // the broadcast came before the move (9,4) or after it (5,1).
    Manager().Player()->GetTransform().SetPosition({9.0f, 4.0f, 0.0f});
    Manager().GameOver(false);
    ASSERT_EQ(Manager().State, GameState::Waiting);

    Manager().Continue();
    EXPECT_EQ(Count("IOnRespawn at 9,4"), 1) << "the broadcast comes before the hero moves";
    EXPECT_EQ(Manager().Player()->GetTransform().Position(), (Vec3{5.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(Logged().Contains("respown"));
    EXPECT_FALSE(Shown(Menu().SaveMe));
    // 1.45 s and then 0.1 s more enclose the one and a half seconds. Until they are over the state
    // stays Waiting and the heads-up display hidden.
    StepSeconds(1.45f);
    EXPECT_EQ(Manager().State, GameState::Waiting);
    EXPECT_FALSE(Shown(Menu().GUI));
    StepSeconds(0.1f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_TRUE(Shown(Menu().GUI));
    EXPECT_FALSE(MusicMuted());
}

TEST_F(LevelRun, HiddenHeadsUpDisplayStaysHiddenAfterAContinue) {
    GlobalValue::SavedCoins(150);
    // The hook runs at the end of the build, when the manager's object can already be found by
    // name.
    extra = [](platform::Scene& scene) {
        scene.Find("GameManager")->GetComponent<GameManager>()->hideGUI = true;
    };
    LoadLevel();
    StepSeconds(2.1f);
    EXPECT_FALSE(Shown(Menu().GUI));
    Manager().GameOver(false);
    Manager().Continue();
    StepSeconds(1.6f);
    EXPECT_EQ(Manager().State, GameState::Playing);
    EXPECT_FALSE(Shown(Menu().GUI));
}

// --- Progress the manager writes ---------------------------------------------------------------

TEST_F(LevelRun, UnlockLevelOnlyAfterTheNewestLevel) {
    // Only a win on the newest level moves the mark: 7 of 7 gives 8, 3 of 7 leaves 7, and -1, no
    // level chosen, leaves 1.
    const struct {
        int played;
        int highest;
        int after;
    } cases[] = {{3, 7, 7}, {7, 7, 8}, {-1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.played) + " of " + std::to_string(c.highest));
        GlobalValue::levelPlaying = c.played;
        GlobalValue::LevelHighest(c.highest);
        LoadLevel();
        // Cleared after the load, so that an unlock message from an earlier case is not counted.
        log->Clear();
        Manager().UnlockLevel();
        EXPECT_EQ(GlobalValue::LevelHighest(), c.after);
        EXPECT_EQ(Logged().Count("Unlock new level"), c.after != c.highest ? 1 : 0);
    }
}

TEST_F(LevelRun, AddBulletStoresDartsUnlessTheyAreUnlimited) {
    extra = [](platform::Scene& scene) { scene.CreateObject("Defaults").AddComponent<DefaultValue>(); };
    LoadLevel();
    Step();
    GlobalValue::Bullets(1);
    Manager().AddBullet(2);
    EXPECT_EQ(Raw("Bullets"), 3);
    // The sum is stored uncut, 3 + 10 = 13, and only the read applies the limit of 6.
    Manager().AddBullet(10);
    EXPECT_EQ(Raw("Bullets"), 13) << "stored as given; reads are cut to the limit";
    EXPECT_EQ(GlobalValue::Bullets(), 6);

    // With unlimited darts nothing is written: the stored 13 stays instead of becoming 18.
    DefaultValue::Instance->defaultBulletMax = true;
    Manager().AddBullet(5);
    EXPECT_EQ(Raw("Bullets"), 13);
    EXPECT_TRUE(Logged().Contains("NO LIMIT BULLET"));
}

TEST_F(LevelRun, KeyFlagDrivesTheKeyIcon) {
    LoadLevel();
    Step();
    // With an argument isHasKey sets the flag and updates the icon; without one it only reads the
    // flag.
    Manager().isHasKey(true);
    EXPECT_TRUE(Manager().isHasKey());
    EXPECT_TRUE(KeyUI::Instance->IsGet());
    Manager().isHasKey(false);
    EXPECT_FALSE(Manager().isHasKey());
    EXPECT_FALSE(KeyUI::Instance->IsGet());
    Manager().AddPoint(20);
    Manager().AddPoint(5);
    EXPECT_EQ(Manager().Point, 25);
}

}  // namespace
