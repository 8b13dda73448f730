/*
 * Checks ParseOptions, which fills an Options and returns an error message, empty on success. One
 * test follows good values into their fields, the other runs a table of bad command lines and then
 * the limits of size and message length.
 */
#include <gtest/gtest.h>

#include "options.h"

namespace {

using dartblade::Options;
using dartblade::ParseOptions;

TEST(Options, ValuesLandInTheirFields) {
    Options o;
    // Stops here on an error, since the fields would then say nothing about the values given.
    ASSERT_EQ(ParseOptions({"--headless", "--ticks", "120", "--level", "3", "--seed", "42", "--size",
                            "800x600", "--level-file", "my map.tmj", "--bench-frames", "600", "--mute",
                            "--fullscreen", "--scene", "Logo Scene"},
                           o),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.ticks, 120);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.levelFile, "my map.tmj");
    EXPECT_EQ(o.benchFrames, 600);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scene, "Logo Scene");
    // No `--content-dir` is among the words above, so this is the value Options starts with.
    EXPECT_EQ(o.contentDir, "content") << "the default is the folder the play script runs from";
}

TEST(Options, BadCommandLinesAreRefusedWithTheOptionNamed) {
    // `error` is a part the message must contain, not the whole message, so the rest of the
    // wording is free to change.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--ticks"}, "--ticks"},
        {{"--ticks", "-1"}, "--ticks"},
        {{"--ticks", "12x"}, "--ticks"},
        {{"--level", "0"}, "--level"},
        {{"--seed", "-3"}, "--seed"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "8x8"}, "--size"},
        {{"--size", "x720"}, "--size"},
        {{"--size", "100000x100000"}, "16 to 16384"},
        {{"--size", "16385x720"}, "16 to 16384"},
        {{"--size", "1280x99999999999"}, "--size"},
        {{"--bench-frames", "0"}, "--bench-frames"},
        {{"--trace"}, "--trace"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--record", "same.txt", "--replay", "same.txt"}, "--record and --replay"},
        {{"-x"}, "unknown option \"-x\""},
    };
    for (const auto& c : cases) {
        // A new Options for each case, so no value is carried from one command line to the next.
        Options o;
        const std::string error = ParseOptions(c.args, o);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << " gave: " << error;
    }
    Options o;
    // One line tests both ends of the range: 16384 is the largest width and 16 the smallest
    // height. The table above has 16385 and 8 just outside or below them.
    EXPECT_EQ(ParseOptions({"--size", "16384x16"}, o), "") << "both bounds are allowed";
    EXPECT_EQ(o.width, 16384);
    // The word is 1,048,576 letters long, yet the whole message must come to exactly 100 bytes.
    EXPECT_EQ(ParseOptions({std::string(1 << 20, 'z')}, o).size(), 100u) << "a huge word is quoted short";
    EXPECT_NE(dartblade::UsageText().find("16 to 16384"), std::string::npos);
    EXPECT_NE(dartblade::UsageText().find("--scene NAME"), std::string::npos);
}

}  // namespace
