/*
 * Checks coroutine sequences, delayed calls by operation name, and the block pool that holds their
 * memory. A sequence runs inside StartSequence up to its first wait, and its later parts run as
 * Step and StepSeconds advance the ticks. The sequences write an entry into steps at each point
 * they reach, so a test can tell how far a run got. A run belongs to the behaviour it was started
 * on, which need not be the one whose member function it is. The tests of reuse count free pool
 * blocks, and do so after warm-up runs, since a pool that is still filling would blur the counts.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/time/block_pool.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

class Sequencer final : public Behaviour {
public:
    std::vector<std::string> steps;
    int calls = 0;

    // Registers CountCall under the name "Tick", which is how Invoke and InvokeRepeating find it.
    static void Describe(TypeInfo<Sequencer>& type) { type.Op("Tick", &Sequencer::CountCall); }
    void CountCall() { ++calls; }

    Sequence WaitsSeconds(float s) {
        steps.push_back("start");
        co_await WaitForSeconds{s};
        steps.push_back("after");
    }
    // The entry is written before the wait, so with n = 3 frame0 appears inside StartSequence,
    // frame1 and frame2 on the next two ticks, and done on the third.
    Sequence WaitsFrames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
        steps.push_back("done");
    }
    Sequence WaitsReal(float s) {
        co_await WaitForRealSeconds{s};
        steps.push_back("real");
    }
    Sequence WaitsForFlag() {
        // The condition reads flag through this, so the Sequencer that made the sequence must stay
        // alive while it waits, even if another behaviour hosts the run.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
    }
    // Awaiting Inner runs it at once up to its own wait, so "outer" and "inner" are both written
    // before StartSequence returns. Outer goes on when Inner has finished, not when it first
    // suspends.
    Sequence Outer() {
        steps.push_back("outer");
        co_await Inner();
        steps.push_back("outer-after");
    }
    Sequence Inner() {
        steps.push_back("inner");
        co_await WaitForSeconds{0.1f};
        steps.push_back("inner-after");
    }
    Sequence StopsItsOwnObject() {
        steps.push_back("before");
        // This stops the run while its own code is executing. The code carries on to the next
        // co_await and is not resumed from there. Its frame cannot be destroyed any earlier, since
        // destroying a coroutine that is not suspended is undefined.
        Object().SetActive(false);
        co_await NextFrame{};
        steps.push_back("never");
    }
    bool flag = false;
};

class Sequences : public EngineFixture {
protected:
    Sequences() { engine.Types().Register<Sequencer>("Sequencer"); }
    // Each call makes a separate object, so turning one Sequencer's object off leaves the others
    // alone.
    Sequencer& Make() { return GetScene().CreateObject("o").AddComponent<Sequencer>(); }
};

TEST_F(Sequences, StartRunsToTheFirstWaitBeforeReturning) {
    Sequencer& s = Make();
    SequenceHandle h = s.StartSequence(s.WaitsSeconds(0.5f));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(h.IsRunning());
    // The wait has to outlast 29 ticks and be over after 31, so it does not matter on which side
    // of the 30th rounding puts the end of the half second.
    Step(29);
    EXPECT_EQ(s.steps.size(), 1u);
    Step(2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"start", "after"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Sequences, AZeroWaitResumesOnTheNextTickNotAtOnce) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitsSeconds(0.0f));
    EXPECT_EQ(s.steps.size(), 1u);
    Step();
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(Sequences, DeactivatingTheOwnersObjectStopsThemButDisablingTheBehaviourDoesNot) {
    Sequencer& a = Make();
    a.StartSequence(a.WaitsFrames(3));
    a.SetEnabled(false);
    Step(3);
    EXPECT_EQ(a.steps.back(), "done") << "a disabled behaviour's sequences keep running";

    Sequencer& b = Make();
    b.StartSequence(b.WaitsFrames(3));
    // Off and on again with no tick between: the stop takes effect in the call, and turning the
    // object back on does not revive the run. Only frame0, written at the start, remains.
    b.Object().SetActive(false);
    b.Object().SetActive(true);
    Step(5);
    EXPECT_EQ(b.steps, (std::vector<std::string>{"frame0"}));
    EXPECT_EQ(b.RunningSequenceCount(), 0);
}

TEST_F(Sequences, ASequenceBelongsToTheBehaviourItWasStartedOn) {
    Sequencer& definer = Make();
    Sequencer& host = Make();
    host.StartSequence(definer.WaitsFrames(2));
    definer.Object().SetActive(false);
    Step(3);
    EXPECT_EQ(definer.steps.back(), "done") << "runs on the host, so the definer's object does not matter";
    // The other way round: the definer's object stays active and the host's goes off, which ends
    // the run after its first entry.
    Sequencer& definer2 = Make();
    host.StartSequence(definer2.WaitsFrames(2));
    host.Object().SetActive(false);
    Step(3);
    EXPECT_EQ(definer2.steps, (std::vector<std::string>{"frame0"}));
}

TEST_F(Sequences, StopOneStopAllAndStoppingFromInsideItself) {
    Sequencer& s = Make();
    SequenceHandle one = s.StartSequence(s.WaitsFrames(5));
    // A second run shows that stopping by handle ends that one run and leaves its neighbour for
    // StopAllSequences.
    s.StartSequence(s.WaitsSeconds(1.0f));
    EXPECT_EQ(s.RunningSequenceCount(), 2);
    s.StopSequence(one);
    EXPECT_FALSE(one.IsRunning());
    EXPECT_EQ(s.RunningSequenceCount(), 1);
    s.StopAllSequences();
    EXPECT_EQ(s.RunningSequenceCount(), 0);

    Sequencer& self = Make();
    self.StartSequence(self.StopsItsOwnObject());
    Step(2);
    EXPECT_EQ(self.steps, (std::vector<std::string>{"before"}));
}

TEST_F(Sequences, NestedSequenceAndConditionWaits) {
    Sequencer& s = Make();
    s.StartSequence(s.Outer());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer", "inner"}));
    // Inner's 0.1 s ends well inside this span, and Outer writes its last entry only after Inner
    // is done.
    StepSeconds(0.2f);
    EXPECT_EQ(s.steps.back(), "outer-after");

    Sequencer& f = Make();
    f.StartSequence(f.WaitsForFlag());
    Step(3);
    EXPECT_TRUE(f.steps.empty());
    f.flag = true;
    Step();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"flag"}));
}

TEST_F(Sequences, FinishedSequencesHandTheirFramesAndRecordsBackForTheNextOnes) {
    Sequencer& s = Make();
    // Nested, so that a child's frame and record go round too.
    auto runOnce = [&] {
        // While it runs, Outer holds four pool blocks: a frame and a run record for itself, and
        // the same two for Inner.
        s.StartSequence(s.Outer());
        StepSeconds(0.2f);
    };
    runOnce();
    // Counted after one complete run, when the pool already holds what the next run takes, so the
    // loop below can expect exact numbers.
    const std::size_t warm = detail::BlockPoolFreeBlocks();
    ASSERT_GE(warm, 4u) << "two frames and two run records came back";
    for (int i = 0; i < 3; ++i) {
        s.StartSequence(s.Outer());
        EXPECT_EQ(detail::BlockPoolFreeBlocks(), warm - 4) << "a running pair takes them from the pool";
        StepSeconds(0.2f);
        EXPECT_EQ(detail::BlockPoolFreeBlocks(), warm) << "and gives them back";
    }
    // Four runs, one to warm up and three in the loop, write four entries each: 4 * 4 = 16.
    EXPECT_EQ(s.steps.size(), 16u);
}

// However a run ends (on its own, by its handle, with all of its owner's, from inside itself by
// turning its object off), its record goes back by the next tick, not only its frame: run after
// run, nothing is left behind.
TEST_F(Sequences, EveryWayARunEndsGivesItsRecordBack) {
    // The lambdas in the table capture nothing, which lets them convert to this plain function
    // pointer.
    struct Case {
        const char* what;
        void (*run)(Sequencer&);
    };
    const Case cases[] = {
        {"finished", [](Sequencer& s) { s.StartSequence(s.WaitsSeconds(0.0f)); }},
        {"stopped by its handle", [](Sequencer& s) { s.StopSequence(s.StartSequence(s.WaitsFrames(5))); }},
        {"stopped with all of its owner's",
         [](Sequencer& s) {
             // One run waits for a frame and the other for a flag that stays false, so stopping
             // them all meets both kinds of wait.
             s.StartSequence(s.WaitsFrames(5));
             s.StartSequence(s.WaitsForFlag());
             s.StopAllSequences();
         }},
        {"its object turned off from inside", [](Sequencer& s) { s.StartSequence(s.StopsItsOwnObject()); }},
    };
    for (const Case& c : cases) {
        Sequencer& s = Make();
        // Spare records in the pool, so that a record kept back shows in its count.
        for (int i = 0; i < 4; ++i)
            s.StartSequence(s.WaitsSeconds(0.0f));
        Step(2);
        std::vector<std::size_t> free;
        for (int round = 0; round < 4; ++round) {
            // The last case leaves its object off, and without this its next round would start on
            // an inactive object.
            s.Object().SetActive(true);
            c.run(s);
            Step(2);
            free.push_back(detail::BlockPoolFreeBlocks());
            EXPECT_EQ(s.RunningSequenceCount(), 0) << c.what;
        }
        // The first round may still be filling the pool; after it, every run takes what the one
        // before it gave back.
        EXPECT_EQ(free[1], free[2]) << c.what;
        // A run that kept its record would leave fewer free blocks each round, so the counts would
        // fall instead of repeating.
        EXPECT_EQ(free[2], free[3]) << c.what;
    }
}

TEST_F(Sequences, ACallThatEndedLeavesNothingBehindForTheNextOne) {
    Sequencer& first = Make();
    Sequencer& second = Make();
    // Cancelled before any tick passes, so even with a delay of 0 it has no chance to run, and
    // first.calls stays 0.
    first.InvokeRepeating("Tick", 0.0f, 0.05f);
    first.CancelInvoke("Tick");
    Step(2);  // the cancelled call is dropped, its record kept for reuse
    second.Invoke("Tick", 0.05f);
    EXPECT_TRUE(second.IsInvoking("Tick"));
    EXPECT_FALSE(first.IsInvoking());
    // Six times the 0.05 s delay: a repeat interval left over in the reused record would show as
    // further calls.
    StepSeconds(0.3f);
    EXPECT_EQ(second.calls, 1) << "once, not repeating like the call before it";
    EXPECT_EQ(first.calls, 0);
    EXPECT_FALSE(second.IsInvoking());
}

TEST(BlockPool, BlocksOfAClassAreReusedAndLargeOnesGoToTheHeap) {
    struct Case {
        std::size_t size;
        bool pooled;
    };
    // 4096 is the largest size here that is pooled, and 4097 already goes to the heap.
    for (const Case c : {Case{1, true}, Case{64, true}, Case{65, true}, Case{4096, true}, Case{4097, false},
                         Case{100000, false}}) {
        SCOPED_TRACE(c.size);
        void* a = detail::BlockPoolAllocate(c.size);
        std::memset(a, 0xab, c.size);  // every byte asked for is usable
        // Taken while the block is out, so freeing a pooled one raises the count by one and the
        // next allocation brings it back. For heap sizes it does not move.
        const std::size_t before = detail::BlockPoolFreeBlocks();
        detail::BlockPoolFree(a, c.size);
        EXPECT_EQ(detail::BlockPoolFreeBlocks(), before + (c.pooled ? 1 : 0));
        void* b = detail::BlockPoolAllocate(c.size);
        // Only pooled sizes are compared by address, since the heap promises nothing about which
        // block it returns.
        if (c.pooled) {
            EXPECT_EQ(b, a) << "the freed block comes back";
        }
        EXPECT_EQ(detail::BlockPoolFreeBlocks(), before);
        std::memset(b, 0xcd, c.size);
        detail::BlockPoolFree(b, c.size);
    }
}

TEST_F(Sequences, TimeScaleZeroFreezesGameTimeButNotFramesOrRealTime) {
    Sequencer& s = Make();
    s.StartSequence(s.WaitsSeconds(0.1f));
    s.StartSequence(s.WaitsFrames(2));
    s.StartSequence(s.WaitsReal(0.1f));
    s.InvokeRepeating("Tick", 0.05f, 0.05f);
    engine.GetClock().SetTimeScale(0.0f);
    // Ten times as long as the 0.1 s waits, so a run that is still waiting afterwards is held by
    // the time scale and not by too few ticks.
    StepSeconds(1.0f);
    EXPECT_EQ(s.calls, 0) << "scheduled calls wait in game time";
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "after"), 0);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "done"), 1);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "real"), 1);
    engine.GetClock().SetTimeScale(1.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "after"), 1);
    // Calls fall due at about 0.05, 0.10, 0.15 and 0.20 s of game time. Three are certain, while
    // the last lies on the edge of the span.
    EXPECT_GE(s.calls, 3);
}

TEST_F(Sequences, ScheduledCallsSurviveDisableAndDeactivationUntilCancelled) {
    Sequencer& s = Make();
    s.Invoke("Tick", 0.0f);
    EXPECT_EQ(s.calls, 0) << "a delay of 0 never runs inside the call";
    Step();
    EXPECT_EQ(s.calls, 1);

    s.InvokeRepeating("Tick", 0.1f, 0.1f);
    s.SetEnabled(false);
    s.Object().SetActive(false);
    StepSeconds(0.35f);
    // One call came from Invoke above and three from the repeats at 0.1, 0.2 and 0.3 s: 1 + 3 = 4.
    // Turning the object off would have stopped a sequence, but not these.
    EXPECT_EQ(s.calls, 4);
    EXPECT_TRUE(s.IsInvoking("Tick"));
    s.CancelInvoke("Tick");
    EXPECT_FALSE(s.IsInvoking());
    StepSeconds(0.5f);
    EXPECT_EQ(s.calls, 4);
}

TEST_F(Sequences, ScheduledCallsEndWithTheirBehaviourAndUnknownNamesAreErrors) {
    Sequencer& s = Make();
    s.Invoke("Tick", 0.1f);
    // The unknown name is reported by the call itself, before any tick, and does not disturb the
    // valid call already waiting.
    s.Invoke("NoSuchOperation", 0.1f);
    EXPECT_TRUE(Logged().Contains("no operation \"NoSuchOperation\""));
    // The valid call is still 0.1 s away here, so its time comes when its behaviour is gone.
    GetScene().Destroy(s.Object());
    StepSeconds(0.5f);  // nothing left to call, nothing touched after free (ASan watches)
}

}  // namespace
}  // namespace platform::testing
