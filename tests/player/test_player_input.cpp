/*
 * Works the level's on-screen controls and keys and checks what reaches the hero, the supplies and
 * the labels. A test feeds in pointer or key events, runs ticks so that they take effect, then
 * reads the state back. Upgrades and extra scene objects are set before StartRun, because the
 * level takes them up as it starts. Waits are chosen just short of or just past a limit, counting
 * 60 ticks to the second. The last tests aim the same buttons at a practice dummy and load the
 * dart templates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/global_value.h"
#include "game/level_map_type.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "player/btn_dart_ui.h"
#include "player/cooldown_btn.h"
#include "player/training_dummy.h"
#include "test_player_input_fixture.h"

namespace input_testing {
namespace {

using platform::Key;

// Looks widgets up by path at each call and keeps no pointers, so the helpers need a loaded level
// whose controls carry the components asked for.
class OnScreenControls : public InputLevel {
protected:
    /// Ticks for `seconds` and counts the dodges that start meanwhile.
    int CountDodges(float seconds) {
        // Counts changes from not dodging to dodging, so a dodge lasting many ticks counts once.
        // One already under way at the call is left out, because `was` starts from the current
        // state.
        int dodges = 0;
        bool was = Hero().isDogging;
        // Adding 0.5 rounds to the nearest tick before the cast drops the fraction: 0.1 s gives
        // 6.5, cut to 6. A product just under a whole number would otherwise lose a tick.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Step();
            if (Hero().isDogging && !was) ++dodges;
            was = Hero().isDogging;
        }
        return dodges;
    }
    [[nodiscard]] CooldownBtn& DodgeButton() const {
        return *Control("Actions/Dodge").GetComponent<CooldownBtn>();
    }
    [[nodiscard]] platform::Text& DartLabel() const {
        return *Control("Actions/Dart/Count").GetComponent<platform::Text>();
    }
    [[nodiscard]] platform::Image& DartFill() const {
        return *Control("Actions/Dart").GetComponent<platform::Image>();
    }
};

TEST_F(OnScreenControls, OneThumbRunsWhileTheOtherJumps) {
    StartRun();
    const float startX = Hero().GetTransform().Position().x;
    // The number is the pointer id. Pointer 0 stays down until its own Up, so the press and
    // release of pointer 1 in between must not end the run.
    Down(0, "PLATFORM/Right");
    Step(20);
    EXPECT_TRUE(Hub().isMovingRight);
    EXPECT_GT(Hero().velocity.x, 0.0f);
    Down(1, "Actions/Jump");  // the right thumb, while the left still holds "right"
    Step(6);
    EXPECT_FALSE(Hero().isGrounded()) << "jumping";
    EXPECT_GT(Hero().velocity.y, 0.0f);
    EXPECT_GT(Hero().velocity.x, 0.0f) << "and still running";
    Up(1, "Actions/Jump");
    Step(40);
    EXPECT_TRUE(Hub().isMovingRight) << "letting go of jump leaves the run alone";
    Up(0, "PLATFORM/Right");
    Step();
    EXPECT_FALSE(Hub().isMovingRight);
    EXPECT_EQ(Hero().input.x, 0.0f);
    EXPECT_GT(Hero().GetTransform().Position().x, startX + 1.0f);
}

TEST_F(OnScreenControls, TheMouseWorksTheSameButtons) {
    // With an argument this sets the supply, without one it reads it.
    GlobalValue::powerBullet(2);
    StartRun();
    input.Queue(engine.TickCount(),
                platform::InputEvent::PointerDown(platform::kMousePointerId, At("Actions/Melee")));
    Step();
    EXPECT_EQ(Anim().GetInt("combo_"), 1);
    input.Queue(engine.TickCount(),
                platform::InputEvent::PointerUp(platform::kMousePointerId, At("Actions/Melee")));
    Step(30);
    // Press and release share one tick, and the click must still throw. One power dart is spent (2
    // to 1) and five projectiles fly.
    input.Queue(engine.TickCount(),
                platform::InputEvent::PointerDown(platform::kMousePointerId, At("Actions/PowerDart")));
    input.Queue(engine.TickCount(),
                platform::InputEvent::PointerUp(platform::kMousePointerId, At("Actions/PowerDart")));
    Step(2);
    EXPECT_EQ(GlobalValue::powerBullet(), 1);
    EXPECT_EQ(Flying().size(), 5u);
    EXPECT_EQ(Control("Actions/PowerDart/Count").GetComponent<platform::Text>()->text, "1");
}

TEST_F(OnScreenControls, MovesAndAttacksWaitForTheRunButTheDodgeDoesNot) {
    GlobalValue::Bullets(3);
    GlobalValue::powerBullet(3);
    // LoadLevel without StartRun leaves the start screen up; ten ticks are about 0.17 s, too few
    // for the run to begin.
    LoadLevel();
    Step(10);
    ASSERT_EQ(Manager().State, GameState::Menu) << "the start screen is up";
    const struct {
        const char* control;
        int pointer;
    } controls[] = {{"PLATFORM/Left", 0}, {"PLATFORM/Right", 1}, {"Actions/Jump", 2},
                    {"Actions/Melee", 3}, {"Actions/Dart", 4},   {"Actions/PowerDart", 5}};
    // Everything is checked after each tap, so a failure names the control that got through.
    // Supplies start at 3, so a throw would show as 2.
    for (const auto& c : controls) {
        TapControl(c.control, c.pointer);
        EXPECT_EQ(Hero().input.x, 0.0f) << c.control;
        EXPECT_FALSE(Hub().isMovingLeft || Hub().isMovingRight) << c.control;
        EXPECT_TRUE(Hero().isGrounded()) << c.control;
        EXPECT_EQ(Sword().currentCombo, 0) << c.control;
        EXPECT_EQ(GlobalValue::Bullets(), 3) << c.control;
        EXPECT_EQ(GlobalValue::powerBullet(), 3) << c.control;
        EXPECT_TRUE(Flying().empty()) << c.control;
    }
    Down(6, "Actions/Dodge");
    Step();
    EXPECT_TRUE(Hero().isDogging) << "the dodge acts in any state";
}

TEST_F(OnScreenControls, AHeldDirectionTurnsTheHeroBackEveryFrame) {
    StartRun();
    Down(0, "PLATFORM/Left");
    Step(5);
    EXPECT_FALSE(Hero().isFacingRight);
    // The button stays down and no new event arrives, so the next tick can turn the hero back only
    // if the held direction is applied anew.
    Hero().Flip();  // a wall jump or a push turns it around
    ASSERT_TRUE(Hero().isFacingRight);
    Step();
    EXPECT_FALSE(Hero().isFacingRight);
    EXPECT_EQ(Hero().input.x, -1.0f);
}

TEST_F(OnScreenControls, TheDartButtonThrowsCountsAndMakesANewDartWhenEmpty) {
    GlobalValue::Bullets(2);
    StartRun();
    TapControl("Actions/Dart");
    Step();
    EXPECT_EQ(GlobalValue::Bullets(), 1);
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_EQ(DartLabel().text, "1");
    EXPECT_FALSE(Hero().isHoldNormalBullet) << "letting go ends holding fire";

    GlobalValue::Bullets(0);
    Step();
    EXPECT_EQ(DartLabel().text, "0");
    // A new dart takes 3 s, so 1.5 s fills half. Another 1.55 s makes 3.05 s, just past the end.
    // The tolerance of 0.03 is 0.09 s, about five ticks.
    StepSeconds(1.5f);
    EXPECT_NEAR(DartFill().fillAmount, 0.5f, 0.03f) << "the fill shows the new dart being made";
    StepSeconds(1.55f);
    EXPECT_EQ(GlobalValue::Bullets(), 1);
    Step();
    EXPECT_EQ(DartLabel().text, "1");
    EXPECT_FLOAT_EQ(DartFill().fillAmount, 1.0f);
    // Longer than a whole refill, so a second dart would show up if a supply of 1 still refilled.
    StepSeconds(4.0f);
    EXPECT_EQ(GlobalValue::Bullets(), 1) << "only an empty supply refills, one dart at a time";

    const struct {
        int darts;
        platform::Color colour;
    } colours[] = {{GlobalValue::getDartLimited(), platform::Color::Red()},
                   {GlobalValue::getDartLimited() - 1, platform::Color::White()}};
    // The full supply comes first, so the second row also proves that the label turns from red
    // back to white.
    for (const auto& c : colours) {
        GlobalValue::Bullets(c.darts);
        Step();
        EXPECT_EQ(DartLabel().text, std::to_string(c.darts));
        EXPECT_EQ(DartLabel().color, c.colour) << c.darts;
    }
}

TEST_F(OnScreenControls, TheDodgeButtonRestsAfterEachDodge) {
    StartRun();
    EXPECT_FLOAT_EQ(DodgeButton().coolDown, 3.0f);
    Down(0, "Actions/Dodge");
    // The button is held for the whole second, yet one dodge starts: holding does not repeat it.
    // One second of the 3 s rest has then passed, hence the fill of 1/3.
    int dodges = CountDodges(1.0f);
    Up(0, "Actions/Dodge");
    Step();
    EXPECT_EQ(dodges, 1);
    EXPECT_FALSE(DodgeButton().canUse);
    EXPECT_NEAR(Control("Actions/Dodge").GetComponent<platform::Image>()->fillAmount, 1.0f / 3.0f, 0.03f);
    // A second press and the dodge key within the rest do nothing.
    TapControl("Actions/Dodge");
    Press(Key::LeftShift);
    dodges = CountDodges(0.5f);
    Release(Key::LeftShift);
    EXPECT_EQ(dodges, 0);
    // 1.0 s, 0.5 s and now 1.6 s make 3.1 s, just past the rest, while the presses above fell
    // inside it.
    StepSeconds(1.6f);
    EXPECT_TRUE(DodgeButton().allowWork);
    EXPECT_TRUE(DodgeButton().canUse);
    Down(0, "Actions/Dodge");
    EXPECT_EQ(CountDodges(0.1f), 1) << "ready again after 3 s";
    Up(0, "Actions/Dodge");
    // The key starts the same rest.
    StepSeconds(3.1f);
    Press(Key::LeftShift);
    dodges = CountDodges(0.1f);
    Release(Key::LeftShift);
    EXPECT_EQ(dodges, 1);
    EXPECT_FALSE(DodgeButton().allowWork);
}

TEST_F(OnScreenControls, TheDodgeKeyStartsTheRestOnlyWhenTheButtonCanBeUsed) {
    StartRun();
    auto& group = *Control("Actions/Dodge").GetComponent<platform::CanvasGroup>();
    const struct {
        const char* label;
        bool takesTouches;
        bool rests;
    } cases[] = {
        {"a button that takes touches rests after the key", true, true},
        {"a button that takes no touches lets the key dodge without a rest", false, false},
        {"and takes touches again", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before the wait, because canUse needs ticks to follow the group.
        group.blocksRaycasts = c.takesTouches;
        StepSeconds(3.2f);  // any earlier rest is over, and canUse follows the group
        ASSERT_TRUE(DodgeButton().allowWork);
        ASSERT_EQ(DodgeButton().canUse, c.takesTouches);
        Press(Key::LeftShift);
        const int dodges = CountDodges(0.1f);
        Release(Key::LeftShift);
        EXPECT_EQ(dodges, 1) << "the key dodges either way";
        // A rest shows in two fields that must agree: allowWork turns false and the counter rises
        // above zero.
        EXPECT_EQ(!DodgeButton().allowWork, c.rests);
        EXPECT_EQ(DodgeButton().coolDownCounter > 0.0f, c.rests);
    }
}

TEST_F(OnScreenControls, TheDodgeUpgradeShortensTheRest) {
    // Stored before StartRun so that the level starts with it: 3 s less 1 s leaves 2 s. The checks
    // at 1.9 s and 2.05 s lie on either side of that end.
    GlobalValue::UpgradeItemPower("doggeRecharge", 1.0f);
    StartRun();
    EXPECT_FLOAT_EQ(DodgeButton().coolDown, 2.0f);
    TapControl("Actions/Dodge");
    StepSeconds(1.9f);
    EXPECT_FALSE(DodgeButton().allowWork);
    StepSeconds(0.15f);
    EXPECT_TRUE(DodgeButton().allowWork);
}

TEST_F(OnScreenControls, AHiddenDodgeButtonIsReadyAgainForTheNextLife) {
    StartRun();
    TapControl("Actions/Dodge");
    ASSERT_GT(DodgeButton().coolDownCounter, 0.0f);
    Manager().State = GameState::Waiting;  // the continue offer hides the controls
    // No tick runs before the check, so hiding itself must clear the counter, not the passing of
    // time.
    Control("Actions").SetActive(false);
    EXPECT_LE(DodgeButton().coolDownCounter, 0.0f);
}

TEST_F(OnScreenControls, RunnerLevelsShowTheRunnerLayout) {
    // The hook runs while the scene is built, so it has to be set before StartRun.
    moreScene = [](platform::Scene& scene) {
        scene.CreateObject("Level Map").AddComponent<LevelMapType>().controllerType = CONTROLLER::RUNNER;
    };
    StartRun();
    EXPECT_FALSE(Hub().PLATFORM->ActiveSelf());
    EXPECT_TRUE(Hub().RUNNER->ActiveSelf());
    input.PointerDown(engine.TickCount(), 0, {300.0f, 300.0f});  // anywhere on the left half
    Step(6);
    EXPECT_FALSE(Hero().isGrounded());
    EXPECT_GT(Hero().velocity.y, 0.0f);
}

TEST_F(OnScreenControls, TheButtonsCanBeHiddenOneByOne) {
    StartRun();
    const struct {
        std::function<void(bool)> turn;
        const char* control;
    } cases[] = {
        {[this](bool on) { Hub().TurnJump(on); }, "Actions/Jump"},
        {[this](bool on) { Hub().TurnMelee(on); }, "Actions/Melee"},
        {[this](bool on) { Hub().TurnRange(on); }, "Actions/Dart"},
        {[this](bool on) { Hub().TurnDash(on); }, "Actions/Dodge"},
    };
    for (const auto& c : cases) {
        // Found before it is hidden and kept by reference, so the later checks need no lookup of a
        // hidden object.
        platform::SceneObject& button = Control(c.control);
        c.turn(false);
        EXPECT_FALSE(button.ActiveSelf()) << c.control;
        c.turn(true);
        EXPECT_TRUE(button.ActiveSelf()) << c.control;
    }
}

/// Stands in for the menu controller's pause, which the pause key asks for by name.
class PauseProbe final : public platform::Behaviour {
public:
    int pauses = 0;
    // Publishes the method under the text "Pause", which a call by name has to match.
    static void Describe(platform::TypeInfo<PauseProbe>& type) { type.Op("Pause", &PauseProbe::Pause); }
    void Pause() { ++pauses; }
};

TEST_F(OnScreenControls, ThePauseKeyAsksTheMenuToPause) {
    // The type is registered before the build adds the probe. The check below reads it through the
    // menu's object, which must therefore be this canvas.
    engine.Types().Register<PauseProbe>("PauseProbe");
    moreScene = [](platform::Scene& scene) { scene.Find("Canvas")->AddComponent<PauseProbe>(); };
    StartRun();
    Tap(Key::Escape);
    Step();
    EXPECT_EQ(Menu().Object().GetComponent<PauseProbe>()->pauses, 1);
}

TEST_F(OnScreenControls, ControlRRestartsTheLevel) {
    StartRun();
    Press(Key::LeftControl);
    Step();
    Tap(Key::R);
    Step();
    EXPECT_TRUE(Shown(Menu().Loading));
}

class ControllerInputAlone : public game_testing::GameFixture {};

TEST_F(ControllerInputAlone, ASceneWithoutAHeroIsReportedOnce) {
    GetScene().CreateObject("Controls").AddComponent<ControllerInput>();
    // Over three ticks a message repeated every frame would be counted three times.
    Step(3);
    EXPECT_EQ(Logged().Count("There are no Player character on scene"), 1);
}

}  // namespace
}  // namespace input_testing

namespace input_testing {
namespace {

// Adds nothing but a name: GoogleTest takes the suite name from the fixture class, so these tests
// are listed and filtered apart but keep the helpers.
class PracticeTarget : public OnScreenControls {};

TEST_F(PracticeTarget, TheDummyTakesSwordAndDartsBreaksAndStandsAgain) {
    // Six darts keep the supply above zero throughout, so the refill of an empty supply cannot
    // blur the count.
    GlobalValue::Bullets(6);
    StartRun();
    Hero().GetComponent<RangeAttack>()->Projectile = resources->LoadTemplate("Dart");
    platform::SceneObject* dummyObject = Place("TrainingDummy", {0.9f, 0.0f});
    ASSERT_NE(dummyObject, nullptr);
    auto& dummy = *dummyObject->GetComponent<TrainingDummy>();
    Step();
    // One stroke of the sword through the on-screen button, then darts until it breaks.
    TapControl("Actions/Melee");
    StepSeconds(0.4f);
    EXPECT_EQ(dummy.health, 60);
    // Stops once the dummy breaks, which makes the numbers exact: one stroke leaves 60 health and
    // two darts use it up, so 1 + 2 = 3 hits. The limit of three ends the loop if darts miss.
    for (int i = 0; i < 3 && !dummy.IsBroken(); ++i) {
        TapControl("Actions/Dart");
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(dummy.IsBroken());
    EXPECT_EQ(dummy.hitsTaken, 3);
    EXPECT_EQ(GlobalValue::Bullets(), 4) << "two darts thrown";
    // Broken, it lets darts past.
    TapControl("Actions/Dart");
    StepSeconds(0.3f);
    EXPECT_EQ(dummy.hitsTaken, 3);
    StepSeconds(3.0f);
    EXPECT_FALSE(dummy.IsBroken());
    EXPECT_EQ(dummy.health, dummy.maxHealth);
}

TEST_F(PracticeTarget, TheDartTemplatesLoad) {
    StartRun();
    // EXPECT, not ASSERT, so one template that fails to load does not keep the rest from being
    // tried.
    for (const char* name : {"Dart", "PowerDart", "DartHitFX"}) {
        platform::SceneObject* copy = Place(name, {0.0f, 5.0f});
        EXPECT_NE(copy, nullptr) << name;
    }
}

}  // namespace
}  // namespace input_testing
