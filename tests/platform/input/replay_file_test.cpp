/*
 * Checks the text form of input replays in both directions: Write turns entries into lines, and
 * Parse turns lines into entries, with click lines kept in a list of their own. A line starts with
 * its tick, which may repeat but not go backwards. Parse reports a problem through the result's
 * error text, while WriteFile returns its error directly, with an empty string for success. The
 * last test queues parsed entries in a ScriptedInputSource, which is how replay text becomes live
 * input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/replay_file.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

using E = InputEvent;

TEST(ReplayFile, WriteThenParseGivesBackEveryKindOfEvent) {
    // The entries are later compared exactly, so floats such as 0.1f and 1e-7f must be written
    // with enough digits to read back as the same value. The last tick, 1234567890123, does not
    // fit in 32 bits.
    const std::vector<ReplayEntry> entries = {
        {0, E::KeyDown(Key::Right)},
        {0, E::KeyDown(Key::Alpha3)},
        {2, E::KeyUp(Key::Right)},
        {2, E::PointerDown(0, {100.5f, 640.25f})},
        {3, E::PointerMove(0, {0.1f, 1e-7f})},
        {3, E::PointerUp(0, {101, 641})},
        {4, E::PointerDown(kMousePointerId, {3, 4}, 1)},
        {4, E::PointerUp(kMousePointerId, {3, 4}, 1)},
        {5, E::PadDown(PadButton::DPadLeft)},
        {5, E::PadUp(PadButton::RightShoulder, 7)},
        {6, E::PadAxisMoved(PadAxis::LeftX, -0.123456789f)},
        {6, E::PadAxisMoved(PadAxis::TriggerRight, 1.0f, 2)},
        {7, E::PadDisconnected(2)},
        {8, E::FocusLostEvent()},
        {9, E::FocusGainedEvent()},
        {1234567890123, E::KeyDown(Key::F11)},
    };
    const std::string text = ReplayFile::Write(entries);
    EXPECT_NE(text.find("0 down Right\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2 up Right\n"), std::string::npos) << text;
    const ReplayParseResult parsed = ReplayFile::Parse(text, "run.replay");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.entries, entries);
    // Writing the parsed entries again must give identical text, so a replay does not drift when
    // it is loaded and saved repeatedly.
    EXPECT_EQ(ReplayFile::Write(parsed.entries), text);
}

TEST(ReplayFile, CommentsBlankLinesCaseAndLineEndings) {
    const std::string text =
        "# recorded on level 3\r\n"
        "\r\n"
        "   \n"
        "0 down left   # walk\r\n"
        "0 DOWN Enter\n"
        "\t5\tup\tLEFT\n"
        "7 down 7";  // no final newline
    // The text mixes both line endings, tabs, blank lines, a trailing comment and letter case. Key
    // names also have aliases: "Enter" reads as Key::Return and "7" as Key::Alpha7.
    const ReplayParseResult parsed = ReplayFile::Parse(text, "run.replay");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const std::vector<ReplayEntry> want = {
        {0, E::KeyDown(Key::Left)},
        {0, E::KeyDown(Key::Return)},
        {5, E::KeyUp(Key::Left)},
        {7, E::KeyDown(Key::Alpha7)},
    };
    EXPECT_EQ(parsed.entries, want);
    // A replay with no lines is valid, not an error.
    EXPECT_TRUE(ReplayFile::Parse("", "empty").Ok());
}

TEST(ReplayFile, BadLinesNameTheFileLineAndProblem) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 down Lefty", "run.replay:1: unknown key \"Lefty\""},
        {"# header\n\n3 up", "run.replay:3: expected \"TICK up KEY\""},
        {"0 down A\nx down A", "run.replay:2: expected a tick number (0 or more) first, not \"x\""},
        {"-1 down A", "run.replay:1: expected a tick number"},
        {"1.5 down A", "run.replay:1: expected a tick number"},
        {"99999999999999999999 down A", "run.replay:1: expected a tick number"},
        {"5 down A\n4 up A", "run.replay:2: tick 4 comes before the previous line's tick 5"},
        {"0 press A", "run.replay:1: unknown event \"press\""},
        {"0 down A B", "run.replay:1: expected \"TICK down KEY\""},
        {"0 down None", "run.replay:1: unknown key \"None\""},
        {"0", "run.replay:1: expected an event after the tick"},
        {"0 pointer down -2 1 1", "run.replay:1: bad pointer id \"-2\""},
        {"0 pointer down 0 1 nan", "run.replay:1: bad pointer position"},
        {"0 pointer press 0 1 1", "run.replay:1: expected pointer down, move or up, not \"press\""},
        {"0 pointer down 0 1", "run.replay:1: expected \"TICK pointer down|move|up ID X Y [BUTTON]\""},
        {"0 pad down Triangle", "run.replay:1: unknown pad button \"Triangle\""},
        {"0 pad down A x", "run.replay:1: bad pad device \"x\""},
        {"0 pad removed", "run.replay:1: expected \"TICK pad down|up BUTTON [DEVICE]\""},
        {"0 axis LeftZ 0.5", "run.replay:1: unknown pad axis \"LeftZ\""},
        {"0 axis LeftX inf", "run.replay:1: bad axis value \"inf\""},
        {"0 focus away", "run.replay:1: expected focus lost or gained, not \"away\""},
        {"0 click", "run.replay:1: expected \"TICK click PATH\""},
        {"0 click   # no path", "run.replay:1: expected \"TICK click PATH\""},
        {"9 click A\n3 click B", "run.replay:2: tick 3 comes before the previous line's tick 9"},
    };
    for (const auto& c : cases) {
        const ReplayParseResult parsed = ReplayFile::Parse(c.text, "run.replay");
        EXPECT_FALSE(parsed.Ok()) << c.text;
        // A failed parse gives back no partial result: in "5 down A\n4 up A" the first line is
        // good, yet its entry is not returned.
        EXPECT_TRUE(parsed.entries.empty()) << c.text;
        // rfind with position 0 can match only at the very start, so this is a "starts with"
        // check.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "text: " << c.text << "\nerror: " << parsed.error;
    }
}

TEST(ReplayFile, ClickLinesKeepTheWholePathApartFromTheEvents) {
    const ReplayParseResult parsed = ReplayFile::Parse(
        "5 click Canvas/StartMenu/Play\n6 down A\n8 CLICK  Main Camera/My Button  # a comment\n9 up A\n",
        "run.replay");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // The last number is the line the click stood on, 1 and 3. Spaces inside a path are kept,
    // while those around it and the trailing comment are dropped.
    const std::vector<platform::ReplayClick> want = {{5, "Canvas/StartMenu/Play", 1},
                                                     {8, "Main Camera/My Button", 3}};
    EXPECT_EQ(parsed.clicks, want);
    ASSERT_EQ(parsed.entries.size(), 2u) << "the key lines stay events";
    EXPECT_EQ(parsed.entries[1].tick, 9);
}

TEST(ReplayFile, FilesRoundTripAndAMissingFileIsNamed) {
    const platform::testing::TempFolder folder;
    // With an empty folder path, the paths below would be relative and the files would land in the
    // working directory, so the test stops here.
    ASSERT_FALSE(folder.Path().empty());
    const std::filesystem::path& dir = folder.Path();
    const std::filesystem::path path = dir / "run.replay";
    const std::vector<ReplayEntry> entries = {{0, E::KeyDown(Key::L)}, {1, E::KeyUp(Key::L)}};
    ASSERT_EQ(ReplayFile::WriteFile(path, entries), "");
    const ReplayParseResult read = ReplayFile::ReadFile(path);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.entries, entries);

    const ReplayParseResult missing = ReplayFile::ReadFile(dir / "nope.replay");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("nope.replay"), std::string::npos) << missing.error;
    // WriteFile does not create the missing parent folder; it returns an error text.
    EXPECT_NE(ReplayFile::WriteFile(dir / "no_such_dir" / "x.replay", entries), "");
}

TEST(ReplayFile, ParsedReplayFeedsAScriptedSource) {
    const ReplayParseResult parsed = ReplayFile::Parse("0 down Space\n2 up Space\n", "run.replay");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ScriptedInputSource source;
    source.Queue(parsed.entries);
    std::vector<InputEvent> out;
    // Poll 10 becomes script tick 0, so the release at script tick 2 is due at poll 12. The vector
    // is shared by all three polls and keeps growing.
    source.Poll(10, out);
    source.Poll(11, out);
    EXPECT_EQ(out, std::vector{E::KeyDown(Key::Space)});
    source.Poll(12, out);
    EXPECT_EQ(out, (std::vector{E::KeyDown(Key::Space), E::KeyUp(Key::Space)}));
}

}  // namespace
}  // namespace platform
