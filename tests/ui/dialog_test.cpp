// Conversations: the typed line, the way through a talk, the trigger that starts one and what it
// does when the talk ends, and the dialog files designers write.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bosses/boss_manager.h"
#include "platform/input/key.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "story_fixture.h"
#include "ui/black_screen_ui.h"
#include "ui/dialog_handler.h"
#include "ui/dialog_ui_trigger.h"
#include "ui/dialogs.h"
#include "ui/text_typer.h"

namespace story_testing {
namespace {

using platform::Key;

// Makes one line of a talk. With left at its default of false, the right bubble speaks it.
Dialogs Line(std::string text, bool left = false) {
    Dialogs d;
    d.messages = std::move(text);
    d.isLeftFirst = left;
    return d;
}

// --- The typed line ------------------------------------------------------------------------------

class Typing : public StoryLevel {
protected:
    // Both belong to the scene object made by Bubble() and are null until it is called.
    TextTyper* typer = nullptr;
    platform::Text* text = nullptr;

    // The text component is added before the typer, and the pause is set before Init(), so
    // everything the typer works with is in place when the line starts.
    void Bubble(const std::string& line, float letterPause) {
        platform::SceneObject& o = GetScene().CreateObject("Bubble");
        text = &o.AddComponent<platform::Text>();
        typer = &o.AddComponent<TextTyper>();
        typer->letterPause = letterPause;
        typer->Init(line);
    }
};

TEST_F(Typing, ALineOfTwentyCharactersTakesTwentyStepsOfAtLeastAFrame) {
    Bubble("abcdefghijklmnopqrst", 0.01f);
    Step();
    EXPECT_EQ(text->text, "a") << "the first character at once";
    for (std::size_t n = 2; n <= 20; ++n) {
        Step();
        ASSERT_EQ(text->text.size(), n) << "0.01 s is less than a frame: one character a frame";
    }
    // The last character is on screen, but typing ends only on the following step. A line of 20
    // characters therefore takes 20 steps to show and a 21st to report Done.
    EXPECT_TRUE(typer->IsTyping());
    EXPECT_FALSE(Logged().Contains("Done"));
    Step();
    EXPECT_FALSE(typer->IsTyping());
    EXPECT_TRUE(Logged().Contains("Done"));
}

TEST_F(Typing, ATapCompletesTheLineAtOnceAndLongPausesTakeTheirTime) {
    Bubble("Read the signs.", 0.1f);
    Step(7);  // 6 frames of 1/60 s = 0.1 s: the second character
    EXPECT_EQ(text->text, "Re");
    typer->Complete();
    EXPECT_EQ(text->text, "Read the signs.");
    EXPECT_FALSE(typer->IsTyping());
    // At six frames a character, 60 steps would type ten more if the typing were still running.
    Step(60);
    EXPECT_EQ(text->text, "Read the signs.") << "nothing typed after the end";
    // Complete() has already reported the end, so the typing it cut short must not report it
    // again.
    EXPECT_EQ(Logged().Count("Done"), 1);
}

// The line is three characters in five bytes, and it must be complete after three steps. Adding
// one byte per step would leave half of a two-byte character on screen, which is not valid UTF-8.
TEST_F(Typing, ACharacterOfSeveralBytesIsNeverShownInHalves) {
    Bubble("\xC3\xA9t\xC3\xA9", 0.01f);  // "été"
    Step();
    EXPECT_EQ(text->text, "\xC3\xA9");
    Step();
    EXPECT_EQ(text->text, "\xC3\xA9t");
    Step();
    EXPECT_EQ(text->text, "\xC3\xA9t\xC3\xA9");
}

// --- The conversation panel ----------------------------------------------------------------------

class Talk : public StoryLevel {
protected:
    // Follows the service's reference to the current bubble and then the bubble's own to its text.
    // Either may be empty; the placeholder then makes a comparison fail with a readable message
    // instead of crashing the test.
    [[nodiscard]] std::string Shown() const {
        TextTyper* bubble = talk->currentDialogue.Get();
        const platform::Text* t = bubble ? bubble->text.Get() : nullptr;
        return t ? t->text : "<no bubble>";
    }
    [[nodiscard]] std::string BubbleName() const {
        TextTyper* bubble = talk->currentDialogue.Get();
        return bubble ? bubble->Object().Name() : "";
    }
    [[nodiscard]] bool PanelShown() const { return talk->Panel->ActiveSelf(); }
};

// Three lines need three calls of Next(): two move on, and the third finds nothing left and closes
// the panel. The side is set by each line's own isLeftFirst, so the speaker changes with the data
// and not by simple alternation.
TEST_F(Talk, ThreeLinesNextShowsEachAndTheFourthEndsTheTalkWithTheControlsBack) {
    Build();
    const std::vector<Dialogs> lines = {Line("One.", true), Line("Two."), Line("Three.", true)};
    talk->StartDialog(lines, nullptr, false, false, false, nullptr);
    EXPECT_TRUE(talk->isWorking);
    EXPECT_TRUE(PanelShown());
    Step(30);
    EXPECT_EQ(Shown(), "One.");
    EXPECT_EQ(BubbleName(), "DialogBubbleLeft");
    talk->Next();
    Step(30);
    EXPECT_EQ(Shown(), "Two.");
    EXPECT_EQ(BubbleName(), "DialogBubbleRight") << "isLeftFirst false: the right bubble types the line";
    EXPECT_EQ(talk->leftIconImage->color, talk->colorNoTalk) << "the silent left portrait is dimmed";
    EXPECT_EQ(talk->rightIconImage->color, platform::Color::White());
    talk->Next();
    Step(30);
    EXPECT_EQ(Shown(), "Three.");
    EXPECT_EQ(talk->rightIconImage->color, talk->colorNoTalk);
    EXPECT_EQ(GetScene().FindObjectsOfType<TextTyper>().size(), 1u) << "one bubble at a time";
    talk->Next();
    EXPECT_FALSE(talk->isWorking);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(manager->State, GameState::Playing);
    EXPECT_TRUE(Logged().Contains("Finish Dialog"));
    // The panel must close at once, but the last bubble is given one more step to leave the scene.
    Step();
    EXPECT_EQ(GetScene().FindObjectsOfType<TextTyper>().size(), 0u);
}

TEST_F(Talk, ATapFirstCompletesTheTypingThenGoesOnAndKeysDoTheSame) {
    Build();
    const std::vector<Dialogs> lines = {Line("A line long enough to be still typing."), Line("Next.")};
    talk->StartDialog(lines, nullptr, false, false, false, nullptr);
    Step(3);
    // Guards the premise: on a line that is already complete, the tap below would go on to the
    // next one.
    ASSERT_TRUE(talk->currentDialogue->IsTyping());
    Tap(Key::Return);
    Step();
    EXPECT_EQ(Shown(), "A line long enough to be still typing.") << "the tap completes the line";
    // currentDialog counts the lines begun, so it is 1 while the first line is on screen.
    EXPECT_EQ(talk->currentDialog, 1) << "and stays on it";
    Tap(Key::Space);
    Step(30);
    EXPECT_EQ(Shown(), "Next.");
    EXPECT_EQ(hero->velocity.y, 0.0f) << "Space went to the talk, not to a jump";
    Tap(Key::Tab);
    Step();
    EXPECT_FALSE(talk->isWorking) << "Tab skips the rest";
}

TEST_F(Talk, ASecondStartIsIgnoredAndSkipReturnsTheRunToPlayingButNeverRevivesIt) {
    Build();
    talk->StartDialog({Line("First.")}, nullptr, false, false, false, nullptr);
    talk->StartDialog({Line("Second.")}, nullptr, false, false, false, nullptr);
    Step(30);
    EXPECT_EQ(Shown(), "First.");
    // The ignored call is logged as well, so this count shows calls and not talks that opened.
    EXPECT_EQ(Logged().Count("StartDialog"), 2);

    // Only Menu is turned into Playing when the talk is skipped. The other states stay as they
    // are, so skipping cannot bring a dead hero back or reopen a finished level.
    const struct {
        GameState before;
        GameState after;
    } cases[] = {{GameState::Menu, GameState::Playing},
                 {GameState::Playing, GameState::Playing},
                 {GameState::Waiting, GameState::Waiting},
                 {GameState::Dead, GameState::Dead},
                 {GameState::Finish, GameState::Finish}};
    for (const auto& c : cases) {
        talk->StartDialog({Line("Hello.")}, nullptr, false, false, false, nullptr);
        // The state is set after the talk has started, so Skip() is what meets it. The first
        // round's StartDialog() is ignored, because the talk with "First." is still open, and
        // Skip() ends that one. Later rounds open their own talk, which works only because the
        // round before closed its panel.
        manager->State = c.before;
        talk->Skip();
        EXPECT_EQ(manager->State, c.after) << static_cast<int>(c.before);
        EXPECT_FALSE(PanelShown());
    }
}

TEST_F(Talk, ASingleLineHandlerShowsItsLineThenHandsOverToTheServiceAndGoes) {
    Build();
    talk->StartDialog({Line("One."), Line("Two.")}, nullptr, false, false, false, nullptr);
    platform::SceneObject& o = GetScene().CreateObject("Handler");
    // A Ref turns false once its object is destroyed, while the plain reference o would be left
    // dangling.
    const platform::Ref<platform::SceneObject> alive(&o);
    DialogHandler& handler = o.AddComponent<DialogHandler>();
    handler.RightDialog = resources->LoadTemplate("DialogBubbleRight");
    handler.LeftDialog = resources->LoadTemplate("DialogBubbleLeft");
    handler.messageContainer = talk->Container;
    // The handler starts on the right and has flipped to the left by the time its line is shown.
    handler.Init("Psst.", true, {});
    Step(30);
    EXPECT_EQ(handler.currentMessage, 1);
    EXPECT_FALSE(handler.isRightTop) << "the side flips after each line";
    EXPECT_EQ(GetScene().FindObjectsOfType<TextTyper>().size(), 2u) << "the service's bubble and its own";
    handler.Next();
    Step();
    EXPECT_FALSE(alive) << "it removes itself";
    EXPECT_EQ(talk->currentDialog, 2) << "the service went on to its next line";

    platform::SceneObject& other = GetScene().CreateObject("Handler");
    // This handler was never given a line through Init(); Skip() has to work without one.
    other.AddComponent<DialogHandler>().Skip();
    EXPECT_FALSE(talk->isWorking) << "skip ends the service's talk";
}

// --- The trigger ---------------------------------------------------------------------------------

class Trigger : public Talk {
protected:
    // Belongs to the scene and is null until BuildTrigger() has run.
    DialogUITrigger* trigger = nullptr;

    // Builds the level and places the trigger at x. The file names are set before the Step(),
    // after which the trigger holds the lines read from them. Flags such as canTalkAgain are left
    // to the tests, which set them before the hero walks in.
    void BuildTrigger(float x, const std::string& file = "Level 1 Opening") {
        Build();
        platform::SceneObject& o = Place("Story/DialogTrigger", {x, 1.5f, 0.0f});
        trigger = o.GetComponent<DialogUITrigger>();
        trigger->dialogFile = file;
        trigger->talkAgainFile = "Level 1 Again";
        Step();
    }
    // Holds D until a talk opens, for at most 600 steps or ten seconds. It returns in either case,
    // so a test that depends on the talk must check isWorking itself.
    void WalkInto() {
        Press(Key::D);
        StepUntil([&] { return talk->isWorking; }, 600);
        Release(Key::D);
    }
    // A line still being typed takes two taps, one to complete it and one to go on, so 20 taps are
    // enough for at least ten lines. The limit also keeps a talk that never closes from hanging
    // the test.
    void TapThrough() {
        for (int i = 0; i < 20 && talk->isWorking; ++i) {
            Tap(Key::Return);
            Step(3);
        }
    }
};

// One pass through the whole life of a trigger: the hero is stopped, the controls and the HUD
// disappear, the talk is tapped through, and everything returns. The hero then crosses the same
// spot twice more without starting another talk.
TEST_F(Trigger, WalkingInStopsTheHeroHidesTheControlsAndTheTalkRunsOnceOnly) {
    BuildTrigger(4.0f);
    ASSERT_EQ(trigger->dialogs.size(), 3u) << "read from content/dialogs/Level 1 Opening.json";
    Press(Key::D);
    StepUntil([&] { return talk->isWorking; }, 600);
    ASSERT_TRUE(talk->isWorking);
    EXPECT_TRUE(trigger->isTalk);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(manager->State, GameState::Playing) << "a talk does not change the state";
    // Taken while D is still down, so the check that follows shows the talk holding the hero and
    // not a released key.
    const float x = HeroX();
    Step(60);  // D still held
    EXPECT_NEAR(HeroX(), x, 0.05f) << "the hero stands and listens";
    Release(Key::D);
    TapThrough();
    EXPECT_FALSE(talk->isWorking);
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(trigger->isTakingFinish);

    // On through and back: no second talk.
    Press(Key::D);
    Step(60);
    Release(Key::D);
    EXPECT_GT(HeroX(), x + 1.0f) << "the hero plays on";
    Press(Key::A);
    Step(90);
    Release(Key::A);
    EXPECT_FALSE(talk->isWorking);
    // isWorking only shows how things stand now; the log would also reveal a talk that had opened
    // and closed on the way.
    EXPECT_EQ(Logged().Count("StartDialog"), 1);
}

TEST_F(Trigger, WithCanTalkAgainALaterVisitUsesTheOtherLines) {
    BuildTrigger(4.0f);
    trigger->canTalkAgain = true;
    WalkInto();
    TapThrough();
    // The hero has to leave the trigger first, so that walking in again counts as a new visit.
    Press(Key::A);
    Step(90);
    Release(Key::A);
    WalkInto();
    ASSERT_TRUE(talk->isWorking);
    // Long enough for the whole line to be typed, since Shown() returns only what is on screen so
    // far.
    StepSeconds(2.0f);
    EXPECT_EQ(Shown(), "Still here? East, dart-bearer. Always east.");
}

TEST_F(Trigger, AtXFiftyTheLimitsBecome53And57AndTheCameraPansThereInOneSecond) {
    BuildTrigger(50.0f);
    trigger->setCameraLimitMin = true;
    trigger->setCameraLimitMax = true;
    hero->GetTransform().SetPosition({47.0f, 0.0f, 0.0f});
    // Puts the left limit far away, so a value of 53 can only have come from the trigger.
    follow->_min.x = -100.0f;
    Step(30);
    Press(Key::D);
    // Waits for isTalking and not isWorking: the trigger has fired, but the talk itself opens only
    // after the camera has arrived.
    StepUntil([&] { return trigger->isTalking; }, 600);
    Release(Key::D);
    EXPECT_FLOAT_EQ(follow->_min.x, 53.0f);
    EXPECT_FLOAT_EQ(follow->_max.x, 57.0f);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_FALSE(talk->isWorking) << "the talk waits for the pan";
    // The limit bounds the left edge of the view, so the camera's centre comes to rest half a view
    // width to the right of 53.
    const float target = 53.0f + follow->CameraHalfWidth();
    const int ticks = StepUntil([&] { return follow->isFollowing; }, 120);
    // Following resumes when the pan ends, and 60 ticks of 1/60 s make one second.
    EXPECT_NEAR(ticks, 60, 2);
    EXPECT_NEAR(follow->GetTransform().Position().x, target, 0.2f);
    Step();
    EXPECT_TRUE(talk->isWorking);
}

// Stands in for a real boss and only counts how often it is woken.
class WakeProbe final : public BossManager {
public:
    int plays = 0;
    void Play() override { ++plays; }
};

// Runs two talks on one trigger. The first reveals the boss, hands out the key and wakes the boss
// after a pause; the second must not give the key again and finishes the level behind a fading
// screen.
TEST_F(Trigger, TheEndGivesAKeyOnceWakesTheBossASecondLaterAndCanFinishTheLevel) {
    BuildTrigger(4.0f);
    platform::SceneObject& bossObject = GetScene().CreateObject("Boss");
    WakeProbe& boss = bossObject.AddComponent<WakeProbe>();
    int keys = 0;
    // The template's build function counts the keys instead of furnishing one. It captures keys by
    // reference, so the count can be read at any time during the test.
    trigger->keyItem =
        std::make_shared<platform::Template>("KeyItem", [&keys](platform::SceneObject&) { ++keys; });
    trigger->givePlayerAKey = true;
    trigger->activeBoss = true;
    trigger->bossObject = &boss;
    trigger->hideBossOnStart = true;
    trigger->delaytime = 0.5f;
    trigger->canTalkAgain = true;
    bossObject.SetActive(false);
    WalkInto();
    EXPECT_TRUE(bossObject.ActiveSelf()) << "revealed before the talk";
    TapThrough();
    EXPECT_EQ(keys, 1);
    // The key arrives as soon as the talk ends, but the boss and the controls are still to come.
    EXPECT_EQ(boss.plays, 0);
    EXPECT_FALSE(ControlsShown()) << "the controls return after the boss wakes";
    // One second and a little slack, so rounding in the step count cannot leave the wake-up just
    // ahead.
    StepSeconds(1.05f);
    EXPECT_EQ(boss.plays, 1);
    EXPECT_TRUE(ControlsShown());

    // A second talk gives no second key; a finishing talk fades the black screen in over 1 s and
    // ends the level.
    platform::SceneObject& screen = GetScene().CreateObject("BlackScreen");
    auto& group = screen.AddComponent<platform::CanvasGroup>();
    screen.AddComponent<platform::Image>();
    screen.AddComponent<BlackScreenUI>().canvas = &group;
    trigger->isFinishLevel = true;
    Press(Key::A);
    Step(60);
    Release(Key::A);
    WalkInto();
    TapThrough();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(manager->State, GameState::Finish);
    // TapThrough() runs at most three more steps after the closing tap, about 0.05 s of a
    // one-second fade. Half a second later alpha is near 0.55, and after another 0.6 s the fade is
    // over and alpha must stop at 1.
    EXPECT_LT(group.alpha, 0.2f) << "the fade has just begun";
    StepSeconds(0.5f);
    EXPECT_GT(group.alpha, 0.3f);
    EXPECT_LT(group.alpha, 0.8f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

class Files : public StoryLevel {};

// Goes from good files to bad ones, and the order matters: the last part replaces the engine's
// Resources service, after which the real content can no longer be read through it.
TEST_F(Files, BadLinesAreRefusedWithTheFileAndThePlace) {
    const DialogFileRead good = ReadDialogFile(engine, "Level 1 Opening");
    ASSERT_TRUE(good.Ok()) << good.error;
    ASSERT_EQ(good.lines.size(), 3u);
    EXPECT_TRUE(good.lines[0].rightIcon);
    EXPECT_TRUE(good.lines[0].soundMessages);
    EXPECT_TRUE(good.lines[1].isLeftFirst);

    // Every shipped dialog file reads cleanly.
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(DARTBLADE_SOURCE_CONTENT) / "dialogs")) {
        // ReadDialogFile() takes the bare name and adds the folder and the extension itself, so
        // the stem is passed.
        const DialogFileRead read = ReadDialogFile(engine, entry.path().stem().string());
        EXPECT_TRUE(read.Ok()) << read.error;
        EXPECT_FALSE(read.lines.empty()) << entry.path();
        ++files;
    }
    // Without a minimum, an empty folder would pass the loop above without a single check.
    EXPECT_GE(files, 2);

    const DialogFileRead missing = ReadDialogFile(engine, "No Such Talk");
    EXPECT_NE(missing.error.find("dialogs/No Such Talk.json"), std::string::npos) << missing.error;
    // A name may not lead out of the dialogs folder, and the error has to quote the part that
    // tried to.
    const DialogFileRead outside = ReadDialogFile(engine, "../game");
    EXPECT_FALSE(outside.Ok());
    EXPECT_NE(outside.error.find(".."), std::string::npos) << outside.error;

    // Files a designer got wrong, read through a stand-in for the content folder.
    const struct {
        const char* text;
        // Text the error must contain: where possible the path to the faulty entry, counted from
        // 0, so /lines/1 is the second line.
        const char* place;
    } cases[] = {
        {"{\"lines\": [{\"messages\": \"Hi\", \"mesages\": 1}]}", "/lines/0: \"mesages\" is not a field"},
        {"{\"lines\": [{\"isLeftFirst\": true}]}", "/lines/0/messages"},
        {"{\"lines\": [{\"messages\": \"Hi\"}, {\"messages\": \"Yo\", \"leftIcon\": \"no_such_face\"}]}",
         "/lines/1/leftIcon: no sprite named \"no_such_face\""},
        {"{\"lines\": [{\"messages\": \"Hi\", \"isLeftFirst\": 1}]}", "/lines/0/isLeftFirst"},
        {"{\"talk\": []}", "expected an object with a \"lines\" list"},
        {"{\"lines\": [", "not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // The replacement reader returns the same text for whatever path is asked. It captures its
        // own copy, so it does not depend on the loop's local string.
        engine.SetService(std::make_unique<platform::Resources>(
            engine, "game", [text](const std::string&) { return std::optional<std::string>(text); }));
        const DialogFileRead bad = ReadDialogFile(engine, "Talk");
        EXPECT_FALSE(bad.Ok()) << c.text;
        // Both halves are needed to find the mistake: the file, with the content root in front,
        // and the place inside it.
        EXPECT_NE(bad.error.find("game/dialogs/Talk.json"), std::string::npos) << bad.error;
        EXPECT_NE(bad.error.find(c.place), std::string::npos) << bad.error;
    }
}

}  // namespace
}  // namespace story_testing
