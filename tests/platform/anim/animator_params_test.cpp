// Parameters and the transitions they drive: triggers latch until taken, unknown names warn once.
#include <functional>

#include "anim_test_support.h"

namespace platform::testing {
namespace {

// Fixture with one animator on the shared test controller, whose warnings go to a capture. Most
// tests set parameters, advance by single ticks and look at the resulting state, because an
// advance takes at most one transition and the order of transitions can only be seen tick by tick.
class AnimatorParams : public ::testing::Test {
protected:
    AnimatorParams() {
        // The sink is attached before the animator gets the log, so a warning from the very first
        // call is already captured.
        log.AddSink(capture);
        animator.SetController(ParseOrFail(kTestController));
        animator.SetLog(&log, "Hero");
    }
    // Declared before the animator, which is given its address, so the log is destroyed after the
    // animator.
    Log log;
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
    Animator animator;
    EventLog events;
    static constexpr float kTick = 1.0f / 60.0f;
};

TEST_F(AnimatorParams, StartsInTheEntryStateWithTheDefaults) {
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    EXPECT_EQ(animator.CurrentFrame(), "idle_0");
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.0f);
    EXPECT_EQ(animator.GetInt("combo"), 0);
    EXPECT_TRUE(animator.GetBool("grounded"));
    EXPECT_FALSE(animator.GetTrigger("jump"));
    // Reading parameters that exist under their right type must not warn. This is the baseline for
    // the warning counts in the other tests.
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 0);
}

TEST_F(AnimatorParams, ATriggerDrivesOneTransitionAndIsConsumed) {
    animator.SetTrigger("jump");
    EXPECT_TRUE(animator.GetTrigger("jump"));
    // The animator is in idle, whose transition tests the trigger, so a single tick is enough to
    // take it.
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("jump"));
    EXPECT_FALSE(animator.GetTrigger("jump")) << "taking the transition clears its trigger";

    // Back to idle by exit time, and no second jump: the trigger was used once.
    Advance(animator, events, kTick, 60);
    EXPECT_TRUE(animator.IsInState("idle"));
    // A further second in idle gives a trigger that was left set plenty of time to cause a second
    // jump.
    Advance(animator, events, kTick, 60);
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_EQ(events.Count("Landed"), 1);
}

TEST_F(AnimatorParams, ATriggerStaysLatchedUntilATransitionTestsIt) {
    animator.SetTrigger("jump");
    animator.Advance(kTick, events);
    ASSERT_TRUE(animator.IsInState("jump"));
    // Jump has no transition that tests "jump": the trigger waits through it, then fires from idle.
    animator.SetTrigger("jump");
    // The jump clip lasts 0.5 s, which is 30 ticks. After 29 of them the state is still jump, one
    // tick short of its exit time.
    Advance(animator, events, kTick, 29);
    EXPECT_TRUE(animator.IsInState("jump"));
    EXPECT_TRUE(animator.GetTrigger("jump"));
    // The 30th tick leaves by exit time. The waiting trigger is not taken in the same advance, so
    // idle is seen for one tick.
    Advance(animator, events, kTick, 1);
    EXPECT_TRUE(animator.IsInState("idle"));
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("jump"));
    EXPECT_FALSE(animator.GetTrigger("jump"));
}

TEST_F(AnimatorParams, ResetTriggerClearsAWaitingTrigger) {
    animator.SetTrigger("jump");
    animator.ResetTrigger("jump");
    // The trigger was set and cleared with no advance in between, so no transition ever saw it.
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("idle"));
}

TEST_F(AnimatorParams, AnyStateTransitionsComeFirstAndMayRestartTheirState) {
    animator.SetTrigger("jump");
    // Both triggers are set before the same advance, and "jump" was set first. The result
    // therefore depends on the order of the transitions, not on the order of the calls.
    animator.SetTrigger("hit");
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("hurt")) << "any-state transitions are tried before the state's own";
    EXPECT_TRUE(animator.GetTrigger("jump")) << "one transition per advance; the other trigger waits";

    // 10 ticks are about 0.167 s of the 0.25 s hurt clip, or 0.67 normalised. The clip is well
    // under way but not over, so a restart at 0 can be told from simply staying in the state.
    Advance(animator, events, kTick, 10);
    const double before = animator.NormalizedTime();
    ASSERT_GT(before, 0.5);
    animator.SetTrigger("hit");
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("hurt"));
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.0) << "toSelf restarts the state";
}

// Which any-state transitions an animator tries depends on the state it is in: one never leaves
// the states it excludes, and never restarts its own target unless it may.
TEST(AnyStateTransitions, SkipTheStatesTheyExcludeAndTheirOwnTargetUnlessAllowed) {
    // State c has its own transition to a on the same parameter, which lets the table show that
    // any-state transitions win over it as well.
    const AnimControllerRef controller = ParseOrFail(R"({
      "parameters": [{"name": "go", "type": "bool"}],
      "states": [
        {"name": "a", "clip": {"frames": ["a"], "fps": 4}},
        {"name": "b", "clip": {"frames": ["b"], "fps": 4}},
        {"name": "c", "clip": {"frames": ["c"], "fps": 4},
         "transitions": [{"to": "a", "conditions": [{"param": "go"}]}]},
        {"name": "d", "clip": {"frames": ["d"], "fps": 4}}
      ],
      "anyState": [
        {"to": "b", "conditions": [{"param": "go"}], "notFrom": ["c", "d"]},
        {"to": "d", "conditions": [{"param": "go"}]},
        {"to": "c", "conditions": [{"param": "go"}], "toSelf": true}
      ],
      "entry": "a"
    })");
    struct Case {
        const char* from;
        const char* to;  // after one advance with "go" set
    };
    const Case cases[] = {
        {"a", "b"},  // the first any-state transition
        {"b", "d"},  // the first leads to b itself without toSelf: the next one
        {"c", "d"},  // the first excludes c
        {"d", "c"},  // the first excludes d, the second leads to d: the third, before d's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // A new animator for every row, so neither the state nor the parameter of an earlier row
        // carries over.
        Animator animator(controller);
        animator.Play(c.from);
        animator.SetBool("go", true);
        // One advance only. "go" is a bool and is not used up by a transition, so a second advance
        // would move on, for example from b to d in the first row.
        animator.Advance(1.0f / 60.0f);
        EXPECT_TRUE(animator.IsInState(c.to)) << "now in " << animator.CurrentStateName();
    }
}

TEST_F(AnimatorParams, ConditionsCompareTheCurrentValues) {
    // The value equals the threshold of the transition to run, so a comparison that included
    // equality would leave idle here.
    animator.SetFloat("speed", 0.1f);
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("idle")) << "greater than 0.1 is strict";
    animator.SetFloat("speed", 0.5f);
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("run"));
}

TEST_F(AnimatorParams, UnknownOrMistypedNamesWarnOncePerNameAndChangeNothing) {
    struct Case {
        const char* what;
        // Takes the animator as an argument, so the table can be built before the animator of each
        // row exists.
        std::function<void(Animator&)> call;
        // Part of the expected message. Rows with a wrong type expect the actual and the requested
        // type to be named, not a missing parameter.
        const char* fragment;
    };
    const Case cases[] = {
        {"SetFloat unknown", [](Animator& a) { a.SetFloat("spede", 2.0f); }, "no parameter \"spede\""},
        {"SetInt unknown", [](Animator& a) { a.SetInt("comboo", 2); }, "no parameter \"comboo\""},
        {"SetBool unknown", [](Animator& a) { a.SetBool("isGrounded", true); },
         "no parameter \"isGrounded\""},
        {"SetTrigger unknown", [](Animator& a) { a.SetTrigger("jumpp"); }, "no parameter \"jumpp\""},
        {"GetFloat unknown", [](Animator& a) { (void)a.GetFloat("height"); }, "no parameter \"height\""},
        {"SetBool on a float", [](Animator& a) { a.SetBool("speed", true); },
         "\"speed\" of content/anim/test.json is a float, not a bool"},
        {"SetTrigger on a bool", [](Animator& a) { a.SetTrigger("grounded"); }, "is a bool, not a trigger"},
        {"SetFloat on an int", [](Animator& a) { a.SetFloat("combo", 1.0f); }, "is a int, not a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh animator per row means the default values checked below cannot have been changed
        // by another row.
        Animator a(ParseOrFail(kTestController), &log, "Hero");
        capture->Clear();
        // Three identical calls have to produce a single warning.
        for (int i = 0; i < 3; ++i)
            c.call(a);
        EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 1);
        EXPECT_EQ(capture->Count(c.fragment), 1)
            << (capture->Lines().empty() ? "" : capture->Lines()[0].text);
        EXPECT_TRUE(capture->Contains("Animator \"Hero\""));
        // The rejected call must not convert or store its value. SetFloat on "combo", for
        // instance, leaves the int at 0.
        EXPECT_FLOAT_EQ(a.GetFloat("speed"), 0.0f);
        EXPECT_EQ(a.GetInt("combo"), 0);
        EXPECT_TRUE(a.GetBool("grounded"));
        a.Advance(kTick, events);
        // No transition may follow from a rejected call either, so the state after one advance is
        // still the entry state.
        EXPECT_TRUE(a.IsInState("idle"));
    }
}

TEST_F(AnimatorParams, LiteralsStringsAndPointersNameTheSameParameter) {
    // Literals are hashed while compiling, the others at the call: both must agree.
    std::string built = "spe";
    built += "ed";
    // Valid as long as the string is not modified, which holds for the rest of the test.
    const char* pointer = built.c_str();
    // Being constexpr, the key is computed by the compiler, while the string, pointer and view
    // forms are computed when called.
    static constexpr AnimKey kSpeed{"speed"};
    // Each write uses a new value, so each read shows that the write just before it reached the
    // parameter and is not seeing an older one.
    animator.SetFloat(built, 1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 1.0f);
    animator.SetFloat(pointer, 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(kSpeed), 2.0f);
    animator.SetFloat(std::string_view(built), 3.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(built), 3.0f);
    // The view is five characters long, so the name is "speed". Hashing has to follow the given
    // length and not read on past the embedded zero.
    animator.SetFloat(std::string_view("speed\0junk", 5), 4.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 4.0f);
    // A form that produced a different key would have warned about an unknown parameter.
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 0);
}

TEST_F(AnimatorParams, EachUnknownNameGetsItsOwnWarning) {
    animator.SetFloat("a", 1.0f);
    animator.SetFloat("b", 1.0f);
    // "a" comes back after "b", so remembering only the latest unknown name would give three
    // warnings in place of two.
    animator.SetFloat("a", 1.0f);
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 2);
}

TEST_F(AnimatorParams, PlayForcesAStateAndAnUnknownOneWarnsOnce) {
    // 20 ticks put idle at about a third of its pass, so a Play that carried the old time over
    // would not read 0.
    Advance(animator, events, kTick, 20);
    animator.Play("jump");
    EXPECT_TRUE(animator.IsInState("jump"));
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.0);
    animator.Play("jmup");
    animator.Play("jmup");
    // The unknown name has no effect on playback: the state chosen by the last valid Play is kept.
    EXPECT_TRUE(animator.IsInState("jump"));
    EXPECT_EQ(capture->Count("no state \"jmup\""), 1);
}

TEST_F(AnimatorParams, WithoutAControllerEveryCallIsASafeNoOp) {
    // Built with neither controller nor log. The log is attached next so that the warnings can be
    // counted.
    Animator empty;
    empty.SetLog(&log, "Nobody");
    empty.SetFloat("speed", 1.0f);
    empty.SetTrigger("jump");
    empty.Advance(kTick, events);
    empty.Play("idle");
    // Names and frames come back empty and lengths as 0, so a caller can read them without first
    // asking whether there is a controller.
    EXPECT_EQ(empty.CurrentStateName(), "");
    EXPECT_EQ(empty.CurrentFrame(), "");
    EXPECT_FALSE(empty.IsInState("idle"));
    EXPECT_FLOAT_EQ(empty.GetClipLength("idle"), 0.0f);
    EXPECT_TRUE(events.fired.empty());
    // The calls above leave two such lines in total, fewer than the number of calls made.
    EXPECT_EQ(capture->Count("has no controller"), 2);
}

TEST_F(AnimatorParams, ResetRestoresDefaultsAndTheEntryState) {
    animator.SetFloat("speed", 3.0f);
    animator.SetBool("grounded", false);
    animator.SetTrigger("hit");
    // Speed 3 would also allow the move to run, but the any-state transition to hurt is tried
    // first. That leaves a state other than the entry state for Reset to undo.
    animator.Advance(kTick, events);
    ASSERT_TRUE(animator.IsInState("hurt"));
    // Set after the last advance, so it is still waiting when Reset is called and has to be
    // cleared by it.
    animator.SetTrigger("jump");
    animator.Reset();
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.0f);
    EXPECT_TRUE(animator.GetBool("grounded"));
    EXPECT_FALSE(animator.GetTrigger("jump"));
}

}  // namespace
}  // namespace platform::testing
