#pragma once

#include <string>

#include "options.h"
#include "platform/core/engine.h"
#include "trace_writer.h"

namespace dartblade {

/// Registers every class, loads the game's settings and content, and builds the first scene.
/// Returns false when the content does not load (the errors are in the log, naming file and place).
[[nodiscard]] bool SetUpGame(platform::Engine& engine, const Options& options);

/// The game's members of a trace line: state, hero, camera, counters (each only when it exists).
void WriteGameTraceMembers(platform::Engine& engine, JsonLine& json);

}  // namespace dartblade
