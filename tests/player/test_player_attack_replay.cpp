// End to end: the shipped executable plays recorded touches and clicks on the on-screen controls
// of the first level, headless; the trace shows the darts spent and the training dummy hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;

// An unset variable and an empty one both fall back to the folder fixed at build time.
std::string ContentDir() {
    const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
    return dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
}

// Seeds the dart count, runs the game on the recording and returns one JSON object per traced
// tick. A store that won't open or a failing exit status gives an empty vector, so callers assert
// the size before indexing.
std::vector<json> Play(const platform::testing::TempFolder& folder, const std::string& replay, int darts,
                       int ticks) {
    {
        // The block ends the life of the store and log before the game starts on the same data
        // folder, so the two processes do not hold the store at once.
        platform::Log log;
        auto store = platform::StoredSettings::Open(folder.Path().string(), log);
        if (!store) return {};
        store->SetInt("Bullets", darts);
    }
    const std::string trace = (folder.Path() / "trace.jsonl").string();
    // Paths are quoted because they may contain spaces. The error stream is redirected after the
    // output, so both land in out.txt.
    const std::string command = std::string("\"") + DARTBLADE_EXE + "\" --headless --level 1 --ticks " +
                                std::to_string(ticks) + " --content-dir \"" + ContentDir() +
                                "\" --data-dir \"" + folder.Path().string() + "\" --replay \"" +
                                DARTBLADE_REPLAYS + "/" + replay + "\" --trace \"" + trace + "\" > \"" +
                                (folder.Path() / "out.txt").string() + "\" 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<json> out;
    std::ifstream in(trace);
    // Each line is a JSON document of its own; a malformed one makes parse throw and fails the
    // test.
    for (std::string line; std::getline(in, line);)
        out.push_back(json::parse(line));
    return out;
}

struct DummyHit {
    long tick;
    std::string line;
};

// Keeps tick order and, within a tick, log order, so hits[0] is the earliest. Two hits in one tick
// give two entries.
std::vector<DummyHit> DummyHits(const std::vector<json>& run) {
    std::vector<DummyHit> hits;
    for (const json& t : run) {
        for (const json& l : t["log"]) {
            const std::string text = l.get<std::string>();
            if (text.find("Dummy hit for") != std::string::npos)
                hits.push_back({t["tick"].get<long>(), text});
        }
    }
    return hits;
}

TEST(LevelOneReplay, DartsAndASwordStrokeOnTheOnScreenControlsBreakTheDummy) {
    platform::testing::TempFolder folder;
    const std::vector<json> run = Play(folder, "darts_and_sword.replay", 3, 360);
    ASSERT_EQ(run.size(), 360u) << "the run did not finish; see " << (folder.Path() / "out.txt");

    // The count falls by one at each release of the dart button, and never rises.
    std::vector<long> spent;
    // Compares neighbouring ticks, so it starts at 1; a drop is recorded under the later tick,
    // where the new count first shows.
    for (std::size_t i = 1; i < run.size(); ++i) {
        const int before = run[i - 1]["darts"].get<int>();
        const int now = run[i]["darts"].get<int>();
        ASSERT_LE(now, before) << "tick " << run[i]["tick"];
        if (now < before) spent.push_back(run[i]["tick"].get<long>());
    }
    EXPECT_EQ(run.front()["darts"], 3);
    // These ticks belong to the recording: 3 darts become 2 at 162 and 1 at 202. A new recording
    // needs new numbers here and in the ranges below.
    EXPECT_EQ(spent, (std::vector<long>{162, 202}));
    EXPECT_EQ(run.back()["darts"], 1);

    const std::vector<DummyHit> hits = DummyHits(run);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_GT(hits[0].tick, 162);
    EXPECT_LT(hits[0].tick, 200) << "the first dart flies into the dummy";
    EXPECT_GT(hits[1].tick, 202);
    EXPECT_LT(hits[1].tick, 260);
    EXPECT_GE(hits[2].tick, 260) << "the sword stroke";
    EXPECT_NE(hits[2].line.find("0 left"), std::string::npos);

    platform::Log log;
    // Opens the folder again after the run to prove the count was saved. The default of -1 tells a
    // missing entry from a real 0.
    auto store = platform::StoredSettings::Open(folder.Path().string(), log);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Bullets", -1), run.back()["darts"].get<int>())
        << "the store holds what the trace shows";
}

// The map copies by their Tiled object id, from one trace line.
const json* MapObject(const json& tick, int id) {
    // Returns a pointer into the given tick, valid only while that run is alive, or null when no
    // object has the id.
    for (const json& o : tick["objects"])
        if (o["id"] == id) return &o;
    return nullptr;
}

TEST(LevelOneReplay, TheTraceListsMapObjectsByTiledIdAndTheDummysHealthFallsAtTheSwordStroke) {
    platform::testing::TempFolder folder;
    const std::vector<json> run = Play(folder, "darts_and_sword.replay", 3, 360);
    ASSERT_EQ(run.size(), 360u) << "the run did not finish; see " << (folder.Path() / "out.txt");

    // Ids as the first level's map gives them: 7 the first checkpoint, 11 the training dummy.
    const json& first = run.front();
    const json* checkpoint = MapObject(first, 7);
    const json* dummy = MapObject(first, 11);
    // Stops here if either object is missing, since the checks below dereference both pointers.
    ASSERT_TRUE(checkpoint && dummy) << first["objects"].dump();
    EXPECT_EQ((*checkpoint)["template"], "Checkpoint");
    EXPECT_FALSE(checkpoint->contains("health")) << "a checkpoint has no life to report";
    EXPECT_EQ((*dummy)["template"], "TrainingDummy");
    EXPECT_EQ((*dummy)["health"], 90);
    EXPECT_EQ((*dummy)["dead"], false);
    std::vector<int> ids;
    for (const json& o : first["objects"])
        ids.push_back(o["id"].get<int>());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "map order";
    EXPECT_EQ(first["scene"], "Playing");
    EXPECT_EQ(first["score"], 0);
    EXPECT_EQ(first["hasKey"], false);
    EXPECT_EQ(first["timeScale"], 1.0);
    EXPECT_TRUE(first.contains("powerDarts"));

    // Each hit the log reports shows in the dummy's entry on that very tick; the sword's is the last.
    const std::vector<DummyHit> hits = DummyHits(run);
    ASSERT_EQ(hits.size(), 3u);
    for (const DummyHit& hit : hits) {
        // The tick number serves as the index into the run, so the trace must start at tick 0 with
        // one line per tick, and a hit must come after the first.
        const int before = (*MapObject(run[hit.tick - 1], 11))["health"].get<int>();
        const int after = (*MapObject(run[hit.tick], 11))["health"].get<int>();
        EXPECT_LT(after, before) << "tick " << hit.tick;
    }
    const json& struck = *MapObject(run[hits[2].tick], 11);
    // The three hits together take the dummy from 90 to 0, and death must show on the same tick.
    EXPECT_EQ(struck["health"], 0);
    EXPECT_EQ(struck["dead"], true) << "the sword stroke breaks it";
}

}  // namespace
