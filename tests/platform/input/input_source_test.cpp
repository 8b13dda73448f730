/*
 * Polls scripted and recording input sources with made-up tick numbers and compares the events
 * they hand over. The first Poll fixes the script's tick 0, and each later poll appends the queued
 * events that have come due to the caller's vector. A recorder wraps another source, passes its
 * events on and keeps them with ticks counted from its own first poll. The last test goes one step
 * further and gives each tick's events to Input, so Poll has to run before BeginTick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_source.h"

namespace platform {
namespace {

using E = InputEvent;

// Starts from an empty vector because Poll appends; the result is this one poll's events.
std::vector<InputEvent> PollAt(InputSource& source, std::int64_t tick) {
    std::vector<InputEvent> out;
    source.Poll(tick, out);
    return out;
}

TEST(ScriptedInputSource, TicksCountFromTheFirstPoll) {
    ScriptedInputSource source;
    source.Press(0, Key::Space);
    source.Release(2, Key::Space);
    // The engine's tick counter starts wherever it likes; the script starts with it.
    EXPECT_EQ(PollAt(source, 100), std::vector{E::KeyDown(Key::Space)});
    EXPECT_TRUE(PollAt(source, 101).empty());
    EXPECT_FALSE(source.Finished());
    EXPECT_EQ(PollAt(source, 102), std::vector{E::KeyUp(Key::Space)});
    EXPECT_TRUE(source.Finished());
    EXPECT_EQ(source.LastTick(), 2);
}

TEST(ScriptedInputSource, SameTickKeepsQueueOrderAndLateEventsAreNotLost) {
    ScriptedInputSource source;
    source.Press(1, Key::B);
    source.Tap(0, Key::A);
    source.Release(1, Key::B);
    source.PointerDown(1, 0, {1, 2});
    EXPECT_EQ(PollAt(source, 0), (std::vector{E::KeyDown(Key::A), E::KeyUp(Key::A)}));
    source.Press(0, Key::C);  // queued for a tick already played
    // C was queued last but comes first: order goes by script tick, then by queue order within a
    // tick.
    EXPECT_EQ(PollAt(source, 1), (std::vector{E::KeyDown(Key::C), E::KeyDown(Key::B), E::KeyUp(Key::B),
                                              E::PointerDown(0, {1, 2})}));
    // A skipped tick still delivers its events at the next poll.
    source.Press(3, Key::D);
    EXPECT_EQ(PollAt(source, 5), std::vector{E::KeyDown(Key::D)});
}

TEST(ScriptedInputSource, PollAppendsWithoutClearing) {
    ScriptedInputSource source;
    source.Press(0, Key::A);
    std::vector<InputEvent> out{E::FocusGainedEvent()};
    source.Poll(0, out);
    EXPECT_EQ(out, (std::vector{E::FocusGainedEvent(), E::KeyDown(Key::A)}));
}

TEST(RecordingInputSource, RecordsWhatPassesThroughWithRunTicks) {
    ScriptedInputSource script;
    script.Press(0, Key::Right);
    script.PadAxisMoved(1, PadAxis::LeftX, -0.5f, 2);
    script.Release(3, Key::Right);
    RecordingInputSource recorder(script);
    std::vector<InputEvent> seen;
    // Engine ticks 40 to 44 are run ticks 0 to 4, so the release delivered at 43 is recorded with
    // tick 3.
    for (std::int64_t tick = 40; tick < 45; ++tick)
        recorder.Poll(tick, seen);

    EXPECT_EQ(seen.size(), 3u);
    const std::vector<ReplayEntry> want = {
        {0, E::KeyDown(Key::Right)},
        {1, E::PadAxisMoved(PadAxis::LeftX, -0.5f, 2)},
        {3, E::KeyUp(Key::Right)},
    };
    EXPECT_EQ(recorder.Recorded(), want);
}

TEST(ScriptedInputSource, DrivesInputTickByTick) {
    ScriptedInputSource source;
    source.Press(0, Key::Left);
    source.Tap(1, Key::Space);
    source.Release(2, Key::Left);
    Input input;
    std::vector<bool> left;
    std::vector<bool> jump;
    for (std::int64_t tick = 0; tick < 4; ++tick) {
        std::vector<InputEvent> events;
        source.Poll(tick, events);
        input.BeginTick(events);
        left.push_back(input.GetKey(Key::Left));
        jump.push_back(input.GetKeyDown(Key::Space));
    }
    EXPECT_EQ(left, (std::vector{true, true, false, false}));
    // The tap's down and up both arrive in tick 1, and GetKeyDown must still report the press.
    EXPECT_EQ(jump, (std::vector{false, true, false, false}));
}

}  // namespace
}  // namespace platform
