#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace platform {

/// Text form of a recorded run, one event per line, ticks counted from the first tick of the run and
/// never decreasing. `#` starts a comment; blank lines are ignored; words are separated by spaces.
///
///     TICK down KEY                      a key went down (KEY as `KeyName`, any case)
///     TICK up KEY                        a key went up
///     TICK pointer down|move|up ID X Y [BUTTON]
///                                        ID -1 is the mouse, >= 0 a touch; X Y in screen pixels
///     TICK pad down|up BUTTON [DEVICE]   a pad button (as `PadButtonName`)
///     TICK pad removed DEVICE            a pad was unplugged
///     TICK axis AXIS VALUE [DEVICE]      a pad axis moved (AXIS as `PadAxisName`)
///     TICK focus lost|gained
///     TICK click PATH                    the mouse clicks the on-screen widget at scene path PATH
///                                        (the rest of the line, e.g. "Canvas/StartMenu/Play")
/// Click lines are kept apart from the events (`clicks`): only the run that owns the scene can say
/// where PATH is on the screen at that tick (see `platform::ClickingInputSource`).
struct ReplayClick {
    std::int64_t tick = 0;
    std::string path;
    /// Line of the replay text, for errors.
    std::size_t line = 0;
    bool operator==(const ReplayClick&) const = default;
};

struct ReplayParseResult {
    std::vector<ReplayEntry> entries;
    /// The click lines, in file order.
    std::vector<ReplayClick> clicks;
    /// Empty on success, else "<source>:<line>: <what is wrong>" for the first bad line.
    std::string error;
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

class ReplayFile final {
public:
    /// Parses replay text; `sourceName` (usually the file name) starts every error message.
    [[nodiscard]] static ReplayParseResult Parse(std::string_view text, std::string_view sourceName);
    /// Text that `Parse` reads back to exactly `entries` (floats are written round-trip exact).
    [[nodiscard]] static std::string Write(std::span<const ReplayEntry> entries);

    /// Reads and parses a file; a file that cannot be opened is an error naming it.
    [[nodiscard]] static ReplayParseResult ReadFile(const std::filesystem::path& path);
    /// Writes `Write(entries)` to `path`. Returns an empty string, or an error naming the file.
    [[nodiscard]] static std::string WriteFile(const std::filesystem::path& path,
                                               std::span<const ReplayEntry> entries);
};

}  // namespace platform
