#pragma once
// Plays a shipped level in the executable on a recorded route and reads back what the run did:
// the trace of every tick and the progress it stored.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "player/replay_run.h"
#include "support/temp_folder.h"

namespace level_route {

struct Route {
    std::vector<nlohmann::json> ticks;
    /// Progress after the run, read back from the save file.
    std::unique_ptr<platform::Log> log = std::make_unique<platform::Log>();
    std::unique_ptr<platform::StoredSettings> store;  // logs into `log`, so it comes after it

    /// The first tick in the finished state, if the hero reached the flag.
    [[nodiscard]] std::optional<std::size_t> FinishTick() const {
        return replay_testing::First(ticks, 0,
                                     [](const nlohmann::json& t) { return t["state"] == "Finish"; });
    }
    /// Tiled ids of the level's scrolls at the first tick.
    [[nodiscard]] std::set<int> ScrollIds() const {
        std::set<int> ids;
        if (ticks.empty()) return ids;
        for (const nlohmann::json& object : ticks.front()["objects"])
            if (object["template"] == "Scroll") ids.insert(object["id"].get<int>());
        return ids;
    }
    /// How many lines of the whole run contain `fragment` (what went wrong, what was said).
    [[nodiscard]] int Logged(const std::string& fragment) const {
        int count = 0;
        for (const nlohmann::json& tick : ticks)
            for (const nlohmann::json& line : tick["log"])
                if (line.get<std::string>().find(fragment) != std::string::npos) ++count;
        return count;
    }
    /// Whether the run stored scroll `scrollId` (1..3) of `level` as taken.
    [[nodiscard]] bool ScrollTaken(int level, int scrollId) const {
        return store && store->GetInt("AteScroll" + std::to_string(level) + std::to_string(scrollId), 0) == 1;
    }
};

/// Plays level `level` (its shipped map) on `tests/levels/replays/<replay>` for `ticks` ticks, with
/// a fresh save in `folder`. `extra` options follow.
[[nodiscard]] inline Route Play(const platform::testing::TempFolder& folder, int level,
                                const std::string& replay, int ticks,
                                const std::vector<std::string>& extra = {}) {
    std::vector<std::string> options = {"--level", std::to_string(level)};
    options.insert(options.end(), extra.begin(), extra.end());
    Route route;
    route.ticks =
        replay_testing::RunHeadless(folder, replay_testing::ReplayPath(replay), ticks, options).ticks;
    route.store = platform::StoredSettings::Open(folder.Path().string(), *route.log);
    return route;
}

/// The run of `replay` on level `level` for `ticks` ticks, played once per test program and kept
/// (with its save folder) until the program ends, so the tests of one route share it.
[[nodiscard]] inline const Route& Shared(int level, const std::string& replay, int ticks) {
    struct Kept {
        platform::testing::TempFolder folder;
        Route route;
    };
    static std::map<std::string, std::unique_ptr<Kept>> runs;
    const std::string key = std::to_string(level) + "/" + replay + "/" + std::to_string(ticks);
    std::unique_ptr<Kept>& kept = runs[key];
    if (!kept) {
        kept = std::make_unique<Kept>();
        kept->route = Play(kept->folder, level, replay, ticks);
    }
    return kept->route;
}

/// The copy of Tiled object `id` in a tick of the trace; null while it is destroyed or switched off.
[[nodiscard]] inline const nlohmann::json* ObjectIn(const nlohmann::json& tick, int id) {
    for (const nlohmann::json& object : tick["objects"])
        if (object["id"] == id) return &object;
    return nullptr;
}

[[nodiscard]] inline double HeroX(const nlohmann::json& tick) {
    return tick["hero"]["x"].get<double>();
}
[[nodiscard]] inline double HeroY(const nlohmann::json& tick) {
    return tick["hero"]["y"].get<double>();
}

/// What every finish route shows: the flag reached before `lastTick`, the level's three scrolls
/// placed and stored as taken, and no error or warning logged on the way.
[[nodiscard]] inline ::testing::AssertionResult FinishedWithTheThreeScrolls(const Route& route, int level,
                                                                            std::size_t lastTick) {
    const std::optional<std::size_t> finish = route.FinishTick();
    if (!finish) return ::testing::AssertionFailure() << "the flag is never reached";
    if (*finish >= lastTick)
        return ::testing::AssertionFailure() << "the flag is reached at tick " << *finish;
    if (route.ScrollIds().size() != 3u)
        return ::testing::AssertionFailure() << route.ScrollIds().size() << " scrolls in the level";
    for (int id = 1; id <= 3; ++id)
        if (!route.ScrollTaken(level, id))
            return ::testing::AssertionFailure() << "scroll " << id << " not taken";
    for (const char* bad : {"error:", "warning:"})
        if (const int lines = route.Logged(bad))
            return ::testing::AssertionFailure() << lines << " lines with " << bad;
    return ::testing::AssertionSuccess();
}

}  // namespace level_route
