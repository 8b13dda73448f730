#pragma once
// Runs the shipped executable headless on recorded input and reads back its per-tick trace.
// Test targets that include this define DARTBLADE_EXE, DARTBLADE_REPLAYS and
// DARTBLADE_SOURCE_CONTENT.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace replay_testing {

[[nodiscard]] inline std::string ContentDir() {
    const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
    return dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
}

[[nodiscard]] inline std::string ReplayPath(const std::string& name) {
    return std::string(DARTBLADE_REPLAYS) + "/" + name;
}

/// Single quotes keep spaces and shell characters in paths (the content has "Final Level") inert.
[[nodiscard]] inline std::string ShellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct HeadlessRun {
    /// One object per tick; empty when the executable failed (its output is in "out.txt").
    std::vector<nlohmann::json> ticks;
    /// The trace file exactly as written.
    std::string trace;
};

/// Whether `options` say which scene to open (a level number, a map or a scene name).
[[nodiscard]] inline bool NamesAScene(const std::vector<std::string>& options) {
    for (const std::string& o : options)
        if (o == "--level" || o == "--level-file" || o == "--scene") return true;
    return false;
}

/// Runs the executable on `replay` for `ticks` ticks with exactly `options` after the fixed ones;
/// the saved data, the trace and the program's output stay in `folder`.
[[nodiscard]] inline HeadlessRun RunExecutable(const platform::testing::TempFolder& folder,
                                               const std::string& replay, int ticks,
                                               const std::vector<std::string>& options, bool evenOnError) {
    const std::string trace = (folder.Path() / "trace.jsonl").string();
    std::string command = ShellQuoted(DARTBLADE_EXE) + " --headless --ticks " + std::to_string(ticks) +
                          " --content-dir " + ShellQuoted(ContentDir()) + " --data-dir " +
                          ShellQuoted(folder.Path().string()) + " --replay " + ShellQuoted(replay) +
                          " --trace " + ShellQuoted(trace);
    for (const std::string& option : options)
        command += " " + ShellQuoted(option);
    command += " > " + ShellQuoted((folder.Path() / "out.txt").string()) + " 2>&1";
    HeadlessRun run;
    if (std::system(command.c_str()) != 0 && !evenOnError) return run;
    std::ifstream in(trace, std::ios::binary);
    run.trace.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        run.ticks.push_back(nlohmann::json::parse(line));
    return run;
}

/// Plays the replay file `replay` for `ticks` ticks in the first level (unless `extra` names a
/// level, a map or a scene: the game itself opens at its first scene); the saved data, the trace
/// and the program's output stay in `folder`. `extra` options follow the fixed ones. A run that
/// ends with an error status gives no ticks unless `evenOnError` (a run that means to reach a
/// missing level).
[[nodiscard]] inline HeadlessRun RunHeadless(const platform::testing::TempFolder& folder,
                                             const std::string& replay, int ticks,
                                             const std::vector<std::string>& extra = {},
                                             bool evenOnError = false) {
    std::vector<std::string> options = extra;
    if (!NamesAScene(extra)) options.insert(options.begin(), {"--level", "1"});
    return RunExecutable(folder, replay, ticks, options, evenOnError);
}

/// The same with no level or scene chosen: the game opens at the first scene of its chain.
[[nodiscard]] inline HeadlessRun RunFromTheFirstScene(const platform::testing::TempFolder& folder,
                                                      const std::string& replay, int ticks,
                                                      const std::vector<std::string>& extra = {}) {
    return RunExecutable(folder, replay, ticks, extra, false);
}

[[nodiscard]] inline bool Logged(const nlohmann::json& tick, const std::string& line) {
    for (const nlohmann::json& l : tick["log"])
        if (l.get<std::string>().find(line) != std::string::npos) return true;
    return false;
}

/// The first tick at or after `from` for which `match` holds.
template <class F>
[[nodiscard]] std::optional<std::size_t> First(const std::vector<nlohmann::json>& run, std::size_t from,
                                               F match) {
    for (std::size_t i = from; i < run.size(); ++i)
        if (match(run[i])) return i;
    return std::nullopt;
}

}  // namespace replay_testing
