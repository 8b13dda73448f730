#pragma once

#include "options.h"
#include "platform/core/engine.h"
#include "platform/input/input_source.h"
#include "trace_writer.h"

namespace dartblade {

/// Everything a run loop needs.
struct RunContext {
    platform::Engine& engine;
    const Options& options;
    platform::ScriptedInputSource& replay;  ///< holds the replay's events (empty without --replay)
    TraceWriter* trace;                     ///< null without --trace
};

/// Ticks as fast as possible with no window or sound. Without --ticks: until the replay has run
/// out plus one second, or 10 seconds of game.
int RunHeadless(RunContext& run);

/// Opens the window and plays, ticks paced to real time.
int RunInWindow(RunContext& run);

}  // namespace dartblade
