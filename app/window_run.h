#pragma once

#include <cstdint>

#include "options.h"
#include "platform/core/engine.h"
#include "platform/input/input_source.h"
#include "trace_writer.h"

namespace dartblade {

/// Everything a run loop needs.
struct RunContext {
    platform::Engine& engine;
    const Options& options;
    /// The replay's input (its events and its clicks); nothing without --replay.
    platform::InputSource& replay;
    /// The replay's last tick with input; -1 without --replay.
    std::int64_t replayLastTick;
    TraceWriter* trace;  ///< null without --trace
};

/// Ticks as fast as possible with no window or sound. Without --ticks: until the replay has run
/// out plus one second, or 10 seconds of game. `--screenshot` draws only the last tick, with SDL's
/// software renderer into memory (no display needed); `--bench-frames N` times N ticks.
int RunHeadless(RunContext& run);

/// Opens the window and plays, ticks paced to real time, until the window closes or --ticks.
int RunInWindow(RunContext& run);

}  // namespace dartblade
