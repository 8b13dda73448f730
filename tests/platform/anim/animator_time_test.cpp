// Clip time: events once per pass whatever the step, exit times, normalised time, speed, pausing.
#include <cmath>

#include "anim_test_support.h"

namespace platform::testing {
namespace {

// One frame at 60 per second, so at speed 1 a count of 60 ticks equals one second of clip time.
constexpr float kTick = 1.0f / 60.0f;

class AnimatorTime : public ::testing::Test {
protected:
    // No log is attached, as these tests look at times, frames and events and not at warnings.
    AnimatorTime() : animator(ParseOrFail(kTestController)) {}
    Animator animator;
    EventLog events;
};

// Idle is a 1 s loop with Start at 0, Step(1) at 0.25, Step(2) at 0.5 and End at 1.
std::vector<std::string> IdlePasses(int whole, bool thenUpToStep2) {
    std::vector<std::string> out;
    // End closes a pass before the Start of the next one, although both lie at the same instant on
    // a loop.
    for (int i = 0; i < whole; ++i)
        out.insert(out.end(), {"Start", "Step(1)", "Step(2)", "End"});
    // Fits a run that stops between 0.5 and 1 s of a pass: Step(2) has fired and End has not.
    if (thenUpToStep2) out.insert(out.end(), {"Start", "Step(1)", "Step(2)"});
    return out;
}

TEST_F(AnimatorTime, EachEventFiresOncePerPassWhateverTheStep) {
    // 4.75 s in every case: four whole passes, then the fifth up to its Step(2).
    struct Case {
        float dt;
        int ticks;
    };
    const Case cases[] = {
        {kTick, 285},  // a normal frame
        {0.25f, 19},   // steps landing exactly on event times
        {0.3f, 16},    // longer than the gap between two events (4.8 s)
        {0.95f, 5},    // nearly a whole pass per step
        {2.375f, 2},   // several passes per step
        {4.75f, 1},    // the whole run in one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt);
        // Each step size starts on a new animator and event log, so every row counts from time 0.
        Animator a(ParseOrFail(kTestController));
        EventLog log;
        Advance(a, log, c.dt, c.ticks);
        // A total anywhere between 4.5 and 5 s gives this list. The 4.8 s row and the small
        // rounding of the other sums therefore do not matter.
        EXPECT_EQ(log.fired, IdlePasses(4, true));
    }
}

TEST_F(AnimatorTime, AnEventAtTheVeryEndOfALoopFiresWhenThePassEnds) {
    // 0.5 is exact in binary, so the two steps land on 1.0 itself and not slightly before or after
    // it.
    Advance(animator, events, 0.5f, 2);
    EXPECT_EQ(events.fired, IdlePasses(1, false)) << "the step that ends exactly on the loop point";
    events.fired.clear();
    // 0.1 s stays short of Step(1) at 0.25, so Start is the only event that can be due.
    animator.Advance(0.1f, events);
    EXPECT_EQ(events.fired, std::vector<std::string>{"Start"}) << "and not again at the next pass's start";
}

TEST_F(AnimatorTime, NormalisedTimeKeepsGrowingOnALoopingClip) {
    // 10 * 0.25 = 2.5 s. The idle clip is one second long, so the time in seconds and the
    // normalised time are the same number here.
    Advance(animator, events, 0.25f, 10);
    EXPECT_NEAR(animator.NormalizedTime(), 2.5, 1e-9) << "the middle of the third pass";
    EXPECT_NEAR(animator.StateTime(), 2.5, 1e-9);
    EXPECT_EQ(animator.CurrentFrame(), "idle_2");
    // The frame comes from the position within the pass, so 2.5 shows the same frame as 0.5 would.
    EXPECT_EQ(animator.CurrentFrameIndex(), 2);
}

TEST_F(AnimatorTime, ANonLoopingClipStopsAtOneAndHoldsItsLastFrame) {
    Animator a(ParseOrFail(R"({
      "states": [{"name": "once", "clip": {"frames": ["a", "b", "c"], "fps": 10, "loop": false,
                  "events": [{"normalizedTime": 1, "op": "Done"}]}}],
      "entry": "once"})"));
    // The clip lasts 3 / 10 = 0.3 s and ends during the second of these eight steps. The remaining
    // six must neither move the time past 1 nor fire Done again.
    Advance(a, events, 0.25f, 8);
    EXPECT_DOUBLE_EQ(a.NormalizedTime(), 1.0);
    EXPECT_EQ(a.CurrentFrame(), "c");
    EXPECT_EQ(events.Count("Done"), 1);
}

TEST_F(AnimatorTime, ClipLengthsByClipName) {
    EXPECT_FLOAT_EQ(animator.GetClipLength("idle"), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("run_cycle"), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("jump"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("hurt"), 0.25f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("run"), 0.0f) << "the state is run, its clip run_cycle";
    // An unknown clip also gives 0, so a caller cannot tell a missing clip from one without
    // length.
    EXPECT_FLOAT_EQ(animator.GetClipLength("nothing"), 0.0f);
}

TEST_F(AnimatorTime, PlaybackSpeedThreeFiresEventsThreeTimesAsOften) {
    Animator slow(ParseOrFail(kTestController));
    EventLog slowEvents;
    animator.speed = 3.0f;
    // 120 ticks are 2 s, which is two passes at normal speed and six at speed 3.
    Advance(animator, events, kTick, 120);
    Advance(slow, slowEvents, kTick, 120);
    EXPECT_EQ(slowEvents.Count("Step(1)"), 2);
    // Step(1) and Step(2) lie inside a pass, so rounding at the last loop point cannot change
    // these counts.
    EXPECT_EQ(events.Count("Step(1)"), 6);
    EXPECT_EQ(events.Count("Step(2)"), 3 * slowEvents.Count("Step(2)"));
}

TEST_F(AnimatorTime, AStateSpeedMultipliesThePlaybackSpeed) {
    Animator a(ParseOrFail(R"({
      "states": [{"name": "fast", "speed": 2, "clip": {"frames": ["a", "b"], "fps": 2,
                  "events": [{"time": 0.5, "op": "Half"}]}}],
      "entry": "fast"})"));
    a.speed = 1.5f;
    Advance(a, events, 0.25f, 4);  // 1 s of game time = 3 s of clip time = 3 passes
    // Each step adds 0.25 * 2 * 1.5 = 0.75 s of clip time, giving 0.75, 1.5, 2.25 and 3.0. Half is
    // due at 0.5, 1.5 and 2.5, so the first, second and fourth steps fire it.
    EXPECT_EQ(events.Count("Half"), 3);
    EXPECT_NEAR(a.NormalizedTime(), 3.0, 1e-9);
}

TEST_F(AnimatorTime, AZeroOrNegativeStepOrSpeedChangesNothing) {
    animator.SetTrigger("jump");
    // NaN and infinity are ignored like zero and negative steps. Added to the clip time they would
    // spoil every later position.
    for (float dt : {0.0f, -1.0f, NAN, INFINITY})
        animator.Advance(dt, events);
    // From here the step is valid and the playback speed alone stops the advance.
    animator.speed = 0.0f;
    animator.Advance(kTick, events);
    animator.speed = -2.0f;
    animator.Advance(kTick, events);
    EXPECT_TRUE(animator.IsInState("idle"));
    // A step that is ignored does not test transitions either, otherwise the trigger would have
    // been used up.
    EXPECT_TRUE(animator.GetTrigger("jump"));
    // Not even the Start event at time 0 fires, because no time has been played.
    EXPECT_TRUE(events.fired.empty());
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.0);
}

TEST_F(AnimatorTime, ADisabledAnimatorHoldsItsPoseFiresNothingAndResumes) {
    Advance(animator, events, 0.3f, 1);  // Start, Step(1)
    const std::string frame = animator.CurrentFrame();
    animator.enabled = false;
    animator.SetTrigger("jump");
    // Ten seconds of ticks, which would be ten passes of idle and a jump if the animator were
    // running.
    Advance(animator, events, kTick, 600);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"Start", "Step(1)"}));
    EXPECT_EQ(animator.CurrentFrame(), frame);
    EXPECT_NEAR(animator.NormalizedTime(), 0.3, 1e-6);
    EXPECT_TRUE(animator.IsInState("idle"));
    EXPECT_TRUE(animator.GetTrigger("jump")) << "triggers set while disabled stay latched";

    animator.enabled = true;
    // Without this the latched trigger would send the animator to jump on the next advance, and
    // the idle clip would not reach 0.55.
    animator.ResetTrigger("jump");
    animator.Advance(0.25f, events);  // 0.3 -> 0.55: only Step(2) lies between
    EXPECT_EQ(events.fired, (std::vector<std::string>{"Start", "Step(1)", "Step(2)"}));
    EXPECT_NEAR(animator.NormalizedTime(), 0.55, 1e-6);
}

TEST_F(AnimatorTime, AnExitTimeTransitionWaitsForTheClipsEnd) {
    animator.Play("jump");
    int ticks = 0;
    // The limit only ends the test if the exit time is never reached.
    while (animator.IsInState("jump") && ticks < 1000) {
        animator.Advance(kTick, events);
        ++ticks;
    }
    EXPECT_EQ(ticks, 30) << "0.5 s at 60 ticks per second";
    EXPECT_EQ(events.Count("Landed"), 1) << "the clip's last event fires before the state is left";
}

TEST_F(AnimatorTime, OnALoopExitTimeUnderOneWaitsForThatPointOfAPass) {
    // run -> idle at normalised 0.5 of a pass, once speed < 0.1.
    animator.SetFloat("speed", 1.0f);
    // Enters run at time 0, so the steps that follow measure its clip from the start.
    animator.Advance(kTick, events);
    ASSERT_TRUE(animator.IsInState("run"));
    Advance(animator, events, 0.1f, 7);  // normalised 0.7: the half-pass point has gone by
    animator.SetFloat("speed", 0.0f);
    Advance(animator, events, 0.1f, 7);  // up to 1.4
    EXPECT_TRUE(animator.IsInState("run")) << "conditions that come true late wait for the next pass";
    // The 15th step since entering run reaches the half of the second pass. Exit time 0.5 thus
    // comes round once per pass and is not met for good after the first one.
    animator.Advance(0.1f, events);  // passes 1.5
    EXPECT_TRUE(animator.IsInState("idle"));
}

TEST_F(AnimatorTime, AnEventThatChangesTheStateDropsTheRestOfThePass) {
    class Jumper final : public AnimEventSink {
    public:
        explicit Jumper(Animator& a) : m_a(a) {}
        std::vector<std::string> fired;
        void OnAnimEvent(const AnimEvent& e) override {
            // Recorded before Play is called, so the list also contains the event that causes the
            // change.
            fired.push_back(EventText(e));
            // Play runs while the animator is still delivering the events of the current step.
            if (e.operation == "Step") m_a.Play("jump");
            m_a.Advance(1.0f, *this);  // re-entering is ignored
        }

    private:
        Animator& m_a;
    };
    Jumper sink(animator);
    // The step covers Start, Step(1) and Step(2). Step(1) switches to jump, so Step(2), which
    // belongs to the state just left, is not delivered.
    animator.Advance(0.9f, sink);
    EXPECT_EQ(sink.fired, (std::vector<std::string>{"Start", "Step(1)"}));
    EXPECT_TRUE(animator.IsInState("jump"));
    // The rest of the 0.9 s is dropped and not spent in jump, which begins at 0.
    EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.0);
}

TEST_F(AnimatorTime, AnEventThatDisablesTheAnimatorStopsTheRest) {
    class Stopper final : public AnimEventSink {
    public:
        explicit Stopper(Animator& a) : m_a(a) {}
        int count = 0;
        void OnAnimEvent(const AnimEvent&) override {
            ++count;
            // The flag has to be looked at between two events of one step, not only when Advance
            // is entered.
            m_a.enabled = false;
        }

    private:
        Animator& m_a;
    };
    Stopper sink(animator);
    animator.Advance(0.9f, sink);
    // Start turns the animator off, so Step(1) and Step(2), due in the same 0.9 s step, are not
    // delivered.
    EXPECT_EQ(sink.count, 1);
}

TEST_F(AnimatorTime, AnAbsurdStepStaysBounded) {
    Animator a(ParseOrFail(R"({
      "states": [{"name": "blink", "clip": {"frames": ["a"], "fps": 1000,
                  "events": [{"time": 0, "op": "Tick"}]}}],
      "entry": "blink"})"));
    a.speed = 1e6f;
    // 10 s at speed 1e6 are 1e7 s of clip time, and one frame at 1000 fps makes a pass of 0.001 s.
    a.Advance(10.0f, events);  // 1e10 passes
    EXPECT_GE(static_cast<int>(events.fired.size()), Animator::kMaxPassesPerAdvance);
    // The extra one leaves room for a further Tick beyond the counted passes.
    EXPECT_LE(static_cast<int>(events.fired.size()), Animator::kMaxPassesPerAdvance + 1);
    // The limit holds back events, not time: the clip position still moves by the full step.
    EXPECT_GT(a.NormalizedTime(), 1e9);
}

}  // namespace
}  // namespace platform::testing
