#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dartblade {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
    std::optional<std::int64_t> ticks;  ///< stop after this many ticks
    std::optional<int> level;           ///< straight into level N
    std::string levelFile;              ///< any Tiled map as the level map
    /// Opens this scene of content/game.json's list instead of the first one.
    std::string scene;
    std::uint64_t seed = 1;
    std::string dataDir;  ///< empty: the platform's per-user data folder
    std::string contentDir = "content";
    std::string recordFile;
    std::string replayFile;
    std::string traceFile;
    std::string screenshotFile;
    /// The TrueType font of screen text.
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int width = 1280;
    int height = 720;
    /// --size was given: the window keeps that size whatever the game asks for.
    bool sizeGiven = false;
    int benchFrames = 0;  ///< render this many frames and print the median frame time
};

/// Parses argv. Returns an error message for a bad command line (empty on success).
[[nodiscard]] std::string ParseOptions(const std::vector<std::string>& args, Options& out);

/// The text `--help` prints.
[[nodiscard]] std::string UsageText();

inline constexpr const char* kVersion = "0.1.0";

}  // namespace dartblade
