#pragma once

#include <string>
#include <vector>

#include "options.h"
#include "platform/core/engine.h"
#include "platform/math/vec.h"
#include "trace_writer.h"

namespace dartblade {

/// Registers every class, loads the game's settings and content, and builds the first scene.
/// Returns false when the content does not load (the errors are in the log, naming file and place).
[[nodiscard]] bool SetUpGame(platform::Engine& engine, const Options& options);

/// The game's members of a trace line: state, hero, camera, counters (each only when it exists).
void WriteGameTraceMembers(platform::Engine& engine, JsonLine& json);

/// One line of screen text, screen pixels from the top-left.
struct OverlayText {
    platform::Vec2 position;
    int pixelSize = 14;
    platform::Color color = platform::Color::White();
    std::string text;
};

/// What the game draws over the world this frame on a `width` x `height` pixel screen.
[[nodiscard]] std::vector<OverlayText> GameOverlay(platform::Engine& engine, int width, int height);

}  // namespace dartblade
