// The dartblade executable as a player or CI starts it: headless runs on the real content.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/stored_settings.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 unless a run ends with an exit code. Exit codes lie in 0 to 255, so the two
// cannot be confused.
struct Result {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Makes one shell word of `arg`. Inside single quotes the shell expands nothing, so only the quote
// itself needs care: it closes the string, adds an escaped quote and opens it again, turning it's
// into 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

// `prefix`: what goes before the executable (environment settings, a wrapper such as xvfb-run).
// A run that names no level, map or scene plays the first level, as these tests were written for;
// without one the game opens at the first scene of its chain.
Result RunGame(const std::vector<std::string>& args, const std::string& prefix = "") {
    // The prefix goes in unquoted, because it is shell text with words of its own. It has to end
    // in a space to stay apart from the executable.
    std::string command = prefix + Quote(DARTBLADE_EXE);
    const bool namesScene = std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--level" || a == "--level-file" || a == "--scene";
    });
    // Placed before the caller's words, so RunGame({"--fly"}) runs the game with `--level 1
    // --fly`.
    if (!namesScene) command += " --level 1";
    for (const std::string& a : args)
        command += " " + Quote(a);
    // Comes last and unquoted, so the shell takes it as a redirection; popen's pipe carries only
    // stdout.
    command += " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Drains the pipe before pclose waits for the end; a game blocked on a full pipe would not
    // finish. Bytes are appended by count, so a zero byte in the output does not cut it short.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int raw = pclose(pipe);
    // A command ended by a signal has no exit code and keeps -1. If the shell outlives a crashed
    // game, it reports a status above 128 instead. No test here expects either.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string ReadAll(const fs::path& file) {
    // A file that cannot be opened gives an empty string, so the caller's check of the content
    // fails rather than this function.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A newline at the end adds no empty line: "a\nb\n" gives two. The tests that compare the
    // number of trace lines with the number of ticks depend on this.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Width and height of a PNG: the big-endian words of its IHDR chunk; (0, 0) for anything else.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then two words of 4 at offsets 16 and 20. The name is compared from offset 1 because byte 0
    // of the signature is not a letter.
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
    auto word = [&](std::size_t at) {
        // Goes through unsigned char because plain char may be signed, and a byte from 0x80 up
        // would then spread ones over the higher bits. A width of 320 is stored as 00 00 01 40,
        // that is 256 + 64.
        return (unsigned{static_cast<unsigned char>(png[at])} << 24) |
               (unsigned{static_cast<unsigned char>(png[at + 1])} << 16) |
               (unsigned{static_cast<unsigned char>(png[at + 2])} << 8) |
               unsigned{static_cast<unsigned char>(png[at + 3])};
    };
    return {word(16), word(20)};
}

class ExecutableRun : public ::testing::Test {
protected:
    platform::testing::TempFolder temp;
    // The suite's environment names the content folder; the source tree's is the fallback.
    const std::string content = std::getenv("DARTBLADE_CONTENT_DIR") ? std::getenv("DARTBLADE_CONTENT_DIR")
                                                                     : DARTBLADE_SOURCE_CONTENT;
    const std::string data = DARTBLADE_TEST_DATA;

    // A headless run on the game's content with a data folder of its own, so no earlier run's
    // progress leaks in.
    Result Headless(const std::string& dataName, std::vector<std::string> extra) {
        // Runs given the same `dataName` within one test share a folder, which is how a test looks
        // at a second launch on the same save.
        std::vector<std::string> args = {"--headless", "--content-dir", content, "--data-dir",
                                         (temp.Path() / dataName).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
};

// Makes three runs with one seed, each on a data folder of its own: a live run that is recorded,
// and two playbacks of that recording. Their traces must match in every byte, so anything in a
// trace that depends on wall time or on chance outside the seed shows up here.
TEST_F(ExecutableRun, ARecordedReplayPlaysBackToTheSameTraceByteForByte) {
    const fs::path recorded = temp.Path() / "recorded.replay";
    const fs::path live = temp.Path() / "live.jsonl", first = temp.Path() / "first.jsonl",
                   second = temp.Path() / "second.jsonl";
    // Record a run that is driven by a scripted walk over the level, then play the recording twice.
    const Result recording = Headless("a", {"--seed", "7", "--replay", data + "/route.replay", "--record",
                                            recorded.string(), "--trace", live.string()});
    // Without a good recording the playbacks below have nothing to read, so the test stops here.
    ASSERT_EQ(recording.status, 0) << recording.output;
    for (const auto& [name, trace] : {std::pair{"b", first}, std::pair{"c", second}}) {
        const Result r =
            Headless(name, {"--seed", "7", "--replay", recorded.string(), "--trace", trace.string()});
        ASSERT_EQ(r.status, 0) << r.output;
    }

    const std::string a = ReadAll(live), b = ReadAll(first), c = ReadAll(second);
    // The two comparisons tell faults apart: if the playbacks differ from each other, the game
    // itself does not repeat; if they agree but differ from the live run, the recording lost
    // something.
    EXPECT_EQ(b, c) << "two playbacks of one recording differ";
    EXPECT_EQ(a, b) << "the recording does not reproduce the run it was taken from";

    // The trace is of a real run: the game starts, the hero walks, the lines are the ticks.
    const std::vector<std::string> lines = Lines(b);
    // Has to stop the test on failure, as front() and lines[400] below need the lines to exist.
    ASSERT_GT(lines.size(), 1000u);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(lines.front().rfind(
                  "{\"tick\": 0, \"time\": 0.0167, \"state\": \"Menu\", \"hero\": {\"x\": 4.0000", 0),
              0u)
        << lines.front();
    EXPECT_NE(b.find("\"state\": \"Playing\""), std::string::npos);
    // The first key goes down at tick 130, as the last check confirms, so by tick 400 the hero has
    // had 270 ticks to leave x = 4.
    EXPECT_NE(lines[400].find("\"isPlaying\": true"), std::string::npos) << lines[400];
    EXPECT_EQ(lines[400].find("\"hero\": {\"x\": 4.0000"), std::string::npos)
        << "the hero has not moved: " << lines[400];
    EXPECT_EQ(ReadAll(recorded).rfind("130 down Right", 0), 0u) << ReadAll(recorded);
}

// The expected message leads from the file to the layer, then to the object's id and name, and
// last to the template that was not found, so a level designer can go straight to the object.
TEST_F(ExecutableRun, AMapWithAMissingTemplateStopsWithTheFileAndTheObject) {
    const std::string map = data + "/missing_template.tmj";
    const Result r = Headless("a", {"--ticks", "5", "--level-file", map});
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(map + ": layer \"Objects\" object 3 \"Gate\": no template \"NoSuchThing\""),
              std::string::npos)
        << r.output;
}

TEST_F(ExecutableRun, ScreenshotOfTheLastTickIsAPng) {
    const fs::path shot = temp.Path() / "shot.png";
    // The size is given so that the check below has known numbers. PngSize returns (0, 0) for a
    // missing or foreign file, so one comparison covers both format and size.
    const Result r = Headless("a", {"--ticks", "3", "--screenshot", shot.string(), "--size", "320x180"});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(PngSize(ReadAll(shot)), (std::pair<unsigned, unsigned>{320, 180}));
}

// The table sets out the exit codes: 0 for a run without trouble and for help or version, 2 for a
// command line that is refused, and 1 when the options are fine but a file or level they name
// cannot be used.
TEST_F(ExecutableRun, ExitStatusSaysWhetherTheRunStartedCleanly) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        bool headlessRun;  // with the content and a fresh data folder
        int status;
        const char* says;
    } cases[] = {
        {"help", {"--help"}, false, 0, "Usage: dartblade [options]"},
        {"version", {"--version"}, false, 0, "dartblade 0.1.0"},
        {"unknown option", {"--fly"}, false, 2, "unknown option \"--fly\""},
        {"ticks not a number", {"--ticks", "many"}, false, 2, "--ticks needs a whole number"},
        {"size without a height", {"--size", "640x"}, false, 2, "--size needs WIDTHxHEIGHT"},
        {"one file for record and replay",
         {"--record", "a.txt", "--replay", "a.txt"},
         false,
         2,
         "cannot use the same file"},
        {"a level without a map", {"--level", "99"}, true, 1, "Level Map 99"},
        {"a map file that is not there",
         {"--level-file", "/nonexistent/map.tmj"},
         true,
         1,
         "/nonexistent/map.tmj: there is no such map file"},
        {"a replay that is not there",
         {"--replay", "/nonexistent/run.replay"},
         true,
         1,
         "/nonexistent/run.replay"},
        {"ten clean ticks", {"--ticks", "10"}, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The description doubles as the name of the data folder, so descriptions have to differ
        // for each case to start fresh; their spaces survive because RunGame quotes each argument.
        const Result r = c.headlessRun ? Headless(c.what, c.args) : RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        // An empty `says` is found in any output, so the last case checks the status alone.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_NE(RunGame({"--fly"}).output.find("--level-file PATH"), std::string::npos)
        << "a bad option shows the usage";
}

TEST_F(ExecutableRun, AWindowOnAVirtualDisplayPlaysPacedTicksAndTakesItsScreenshot) {
    // `command -v` succeeds only when the tool is found. A machine without it skips the test
    // instead of failing it.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run (Debian: xvfb, xauth)";
    const fs::path shot = temp.Path() / "window.png", trace = temp.Path() / "window.jsonl";
    // SDL's D-Bus helper keeps some memory until the process ends; that is not ours to free.
    const std::string prefix =
        "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 640x360x24' ";
    // Calls RunGame directly, since Headless would add `--headless` and no window would open. The
    // virtual screen in the prefix has the same 640x360 as `--size`.
    const Result r =
        RunGame({"--content-dir", content, "--data-dir", (temp.Path() / "w").string(), "--ticks", "30",
                 "--size", "640x360", "--screenshot", shot.string(), "--trace", trace.string()},
                prefix);
    ASSERT_EQ(r.status, 0) << r.output;
    // Shows that the driver set in the prefix reached the game through xvfb-run.
    EXPECT_NE(r.output.find("renderer: software"), std::string::npos) << r.output;
    EXPECT_EQ(Lines(ReadAll(trace)).size(), 30u);
    EXPECT_EQ(PngSize(ReadAll(shot)), (std::pair<unsigned, unsigned>{640, 360}));
}

// A damaged save must neither stop the game nor vanish without notice: all ticks are played, the
// old file is kept under a new name, and the exit status alone is enough for a script to see the
// problem.
TEST_F(ExecutableRun, ADamagedSaveIsSetAsideTheGamePlaysAndTheLaunchExits1) {
    const fs::path dataDir = temp.Path() / "damaged";
    fs::create_directories(dataDir);
    {
        // The inner scope closes the stream, so the bytes are on disk before the game opens the
        // file.
        std::ofstream garbage(dataDir / "progress.db", std::ios::binary);
        garbage << "this is not a database, just bytes left by a crash";
    }
    const fs::path trace = temp.Path() / "damaged.jsonl";
    const Result r = Headless("damaged", {"--ticks", "5", "--trace", trace.string()});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(Lines(ReadAll(trace)).size(), 5u) << "the game still plays, on a fresh store";
    EXPECT_TRUE(fs::exists(dataDir / "progress.db.corrupt-1"))
        << "the damaged file is kept beside the new one";
    EXPECT_NE(r.output.find("progress.db.corrupt-1"), std::string::npos) << "the move is logged";
    EXPECT_NE(r.output.find("the saved progress had a problem"), std::string::npos) << r.output;

    // The same folder name leads to the store that the first launch left behind. Status 0 shows
    // the problem is reported once and not at each later start.
    const Result next = Headless("damaged", {"--ticks", "5"});
    EXPECT_EQ(next.status, 0) << "the next launch plays on the fresh store\n" << next.output;
}

// As root every file is writable, so the player's side is played by an unprivileged user.
TEST_F(ExecutableRun, AReadOnlySaveIsReadAndKeptAndThePlayerIsTold) {
    const bool root = geteuid() == 0;
    // Empty for an ordinary user, who is already bound by the file modes set below. Root has to
    // give up user, group and extra groups, as any of them could still grant access.
    const std::string prefix = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Tries the executable and the content as that same user first. A build under a folder closed
    // to others would otherwise look like a failure of the game.
    if (root &&
        std::system((prefix + "test -x " + Quote(DARTBLADE_EXE) + " -a -r " + Quote(content + "/game.json"))
                        .c_str()) != 0)
        GTEST_SKIP() << "an unprivileged user cannot run the game from here (setpriv, folder modes)";
    // The other user has to pass through this folder to reach the save and the trace.
    fs::permissions(temp.Path(), fs::perms(0755));
    const fs::path dataDir = temp.Path() / "locked", out = temp.Path() / "out";
    {
        // The scope ends the store's life before its file is read for comparison and locked.
        platform::Log quiet;
        auto store = platform::StoredSettings::Open(dataDir.string(), quiet);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 555);
    }
    fs::remove(dataDir / "dartblade.log");
    const std::string before = ReadAll(dataDir / "progress.db");
    // The trace needs a place that the other user can write to, as the data folder is about to be
    // closed.
    fs::create_directories(out);
    fs::permissions(out, fs::perms(0777));
    // File and folder are both closed. Write permission on the folder governs creating and
    // renaming, so with the file alone locked the game could still move it aside and start a new
    // one.
    fs::permissions(dataDir / "progress.db", fs::perms(0444));
    fs::permissions(dataDir, fs::perms(0555));

    const fs::path trace = out / "locked.jsonl";
    const Result r = RunGame({"--headless", "--content-dir", content, "--data-dir", dataDir.string(),
                              "--ticks", "5", "--trace", trace.string()},
                             prefix);
    // Opened again before the first check, because an ASSERT that fails leaves the test at once
    // and files in a folder without write permission cannot be deleted.
    fs::permissions(dataDir, fs::perms(0755));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot be written"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("changes will not be saved"), std::string::npos) << r.output;
    const std::vector<std::string> lines = Lines(ReadAll(trace));
    ASSERT_EQ(lines.size(), 5u) << r.output;
    EXPECT_NE(lines.front().find("\"notice\": \"Progress cannot be saved\""), std::string::npos)
        << lines.front();
    // The 555 coins stored above show that the old progress was really read and not replaced by a
    // fresh start.
    EXPECT_NE(lines.back().find("\"coins\": 555"), std::string::npos) << lines.back();
    EXPECT_EQ(ReadAll(dataDir / "progress.db"), before) << "the save is left as it was";
    // A save that cannot be written is not a damaged one, so no file may have been set aside.
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

// A small level in the Tiled format, on the game's ground tiles: `objects` is the object layer's
// list (JSON).
std::string SmallMap(const std::string& objects) {
    std::string data;
    // Of the 128 cells the first seven rows (0 to 111) are empty and the last row (112 to 127) is
    // ground tile 1. The last cell gets no comma, which JSON would not accept.
    for (int i = 0; i < 16 * 8; ++i)
        data += std::string(i >= 16 * 7 ? "1" : "0") + (i + 1 < 16 * 8 ? "," : "");
    return R"({"type": "map", "version": "1.10", "orientation": "orthogonal", "renderorder": "right-down",
"infinite": false, "width": 16, "height": 8, "tilewidth": 32, "tileheight": 32, "nextlayerid": 3,
"nextobjectid": 9, "tilesets": [{"firstgid": 1, "source": "../../tilesets/ground.tsj"}],
"layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 16, "height": 8, "x": 0, "y": 0,
"opacity": 1, "visible": true, "data": [)" +
           data + R"(]}, {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
"visible": true, "objects": )" +
           objects + "}]}";
}

// The name serves as the type as well. The point at y 200 lies just above the ground row, which
// begins at 7 * 32 = 224, since y grows downwards in Tiled.
std::string PointObject(int id, const std::string& name) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "type": ")" + name +
           R"(", "x": 64, "y": 200, "width": 0, "height": 0, "rotation": 0, "visible": true, "point": true})";
}

// Each input is large, random or contradictory, and the game must end with an exit code of its own
// and a message that stays short. The inputs are written first, then the table pairs each one with
// its status and the parts its message must contain.
TEST_F(ExecutableRun, BadInputIsRefusedWithAShortMessageNamingTheFile) {
    // A fixed seed: mt19937 gives the same sequence on every platform, so a failure can be
    // repeated.
    std::mt19937 random(14);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() & 0xff);
    const fs::path keyReplay = temp.Path() / "key.replay", noiseReplay = temp.Path() / "noise.replay",
                   noiseMap = temp.Path() / "noise.tmj", noPlayer = temp.Path() / "no-player.tmj",
                   twins = temp.Path() / "twins.tmj", endless = temp.Path() / "endless.tmj";
    // The first line is valid and the second holds the fault, hence the ":2:" expected below. Each
    // of these streams is a temporary that closes at the end of its statement, so the files are
    // complete before a run starts.
    std::ofstream(keyReplay) << "10 down Right\n20 down " << std::string(1 << 20, 'K') << "\n";
    std::ofstream(noiseReplay, std::ios::binary) << noise;
    // 0xFF cannot occur in UTF-8, so the map is sure to fail on its first byte and the message can
    // be checked for exactly that byte.
    std::ofstream(noiseMap, std::ios::binary) << "\xff" << noise;
    // Neither the string nor the object is closed, so the reader meets the end of the file inside
    // a value a megabyte long.
    std::ofstream(endless) << "{\"width\": \"" << std::string(1 << 20, 'w');
    std::ofstream(noPlayer) << SmallMap("[" + PointObject(1, "StartPoint") + "]");
    // Player and Coin share id 2, and the differing names let the test check that the message
    // points to both objects.
    std::ofstream(twins) << SmallMap("[" + PointObject(1, "StartPoint") + ", " + PointObject(2, "Player") +
                                     ", " + PointObject(2, "Coin") + "]");
    const fs::path strictData = temp.Path() / "strict";
    fs::create_directories(strictData);
    const std::string strictDb = (strictData / "progress.db").string();
    {
        // Builds a sound database whose `settings` table has the wrong shape: in a STRICT table
        // SQLite refuses text that does not convert to a whole number. The fault is therefore in
        // the table and not in the file format.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(strictDb.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER) STRICT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }

    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        // The parts are looked for one by one, so their order in the message does not matter.
        std::vector<std::string> says;  // the file, its line where it has lines, the fault
    } cases[] = {
        {"a replay with a megabyte key",
         {"--replay", keyReplay.string()},
         1,
         {keyReplay.string() + ":2:", "unknown key \"KKKK", "...\""}},
        {"a replay of random bytes",
         {"--replay", noiseReplay.string()},
         1,
         {noiseReplay.string() + ":1:", "\\x"}},
        {"a map of random bytes", {"--level-file", noiseMap.string()}, 1, {noiseMap.string(), "\"\\xff\""}},
        {"a map that is one endless string",
         {"--level-file", endless.string()},
         1,
         {endless.string(), "ww..."}},
        {"a map with no hero", {"--level-file", noPlayer.string()}, 1, {noPlayer.string(), "\"Player\""}},
        {"two objects with one id",
         {"--level-file", twins.string()},
         1,
         {twins.string(), "object 2 \"Player\"", "object 2 \"Coin\"", "same id"}},
        {"a screen of ten billion pixels", {"--size", "100000x100000"}, 2, {"--size", "16 to 16384"}},
        {"a settings table that only takes integers", {"--data-dir", strictData.string()}, 1, {strictDb}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--content-dir", content, "--ticks", "3"};
        // The case with its own data folder must not get a second one; the others share "data".
        if (c.args.front() != "--data-dir") {
            args.push_back("--data-dir");
            args.push_back((temp.Path() / "data").string());
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = RunGame(args);
        EXPECT_EQ(r.status, c.status) << r.output.substr(0, 4000);
        // Some inputs are a megabyte long, so a message that repeated its input would break this
        // limit. The output printed on failure is cut as well, to keep the test log readable.
        EXPECT_LT(r.output.size(), 2000u) << r.output.substr(0, 4000);
        for (const std::string& part : c.says)
            EXPECT_NE(r.output.find(part), std::string::npos) << part << " in:\n" << r.output.substr(0, 4000);
    }
}

TEST_F(ExecutableRun, ABrokenReplayFileNamesItsLine) {
    const fs::path replay = temp.Path() / "bad.replay";
    std::ofstream(replay) << "10 down Right\n20 sideways Right\n";
    const Result r = Headless("a", {"--replay", replay.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(replay.string() + ":2:"), std::string::npos) << r.output;
}

}  // namespace
