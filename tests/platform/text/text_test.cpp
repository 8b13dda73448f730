// The spelling help and message text that the loaders share: a wrong distance or a wrong escape
// shows up in every content error at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/closest_name.h"
#include "platform/text/error_text.h"
#include "platform/text/json_error.h"

namespace {

using namespace platform::text;

TEST(EditDistance, CountsEachTypingSlipAsOneEdit) {
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    const Case cases[] = {
        {"", "", 0},
        {"abc", "", 3},
        {"", "abc", 3},
        {"amout", "amount", 1},  // a letter missing
        {"speeed", "speed", 1},  // one too many
        {"Grond", "Ground", 1},
        {"jmup", "jump", 1},  // two neighbours swapped
        {"IDLE", "idle", 0},  // case does not count
        {"Throgh", "Through", 1},
        {"speed", "damage", 6},
        {"ca", "abc", 3},         // a swapped pair is not edited again afterwards
        {"abcdef", "badcfe", 3},  // three separate swaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance);
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance);
    }
}

TEST(ClosestName, FirstOfTheNearestWinsAndSkippedNamesAreNeverOffered) {
    const std::vector<std::string> names = {"", "jump", "idle", "jumps", "bump"};
    const Closest jump = ClosestName("jmup", names);
    ASSERT_NE(jump.name, nullptr);
    EXPECT_EQ(jump.name, &names[1]);
    EXPECT_EQ(jump.distance, 1);

    // "jump" and "bump" are both one edit from "xump": the first in the list is kept.
    EXPECT_EQ(ClosestName("xump", names).name, &names[1]);

    // An empty candidate is never the answer, even to an empty word.
    EXPECT_EQ(ClosestName("", names).name, &names[1]);

    // Names over the length cap are not compared at all.
    const std::vector<std::string> longNames = {std::string(120, 'a'), "b"};
    EXPECT_EQ(ClosestName(std::string(120, 'a'), longNames, 100).name, &longNames[1]);
    EXPECT_EQ(ClosestName("x", {}).name, nullptr);
    EXPECT_EQ(ClosestName("x", {""}).name, nullptr);
}

TEST(JsonPointer, EscapesTildeAndSlashInKeys) {
    EXPECT_EQ(JsonPointer("", "objects"), "/objects");
    EXPECT_EQ(JsonPointer("/objects", 3), "/objects/3");
    EXPECT_EQ(JsonPointer("/a", "b/c~d"), "/a/b~1c~0d");
    EXPECT_EQ(JsonPointer("", "~1"), "/~01");  // an escape in the key is escaped again, not kept
    EXPECT_EQ(JsonPointer("", ""), "/");
    std::string built = "/props/";
    AppendPointerToken(built, "x/y");
    EXPECT_EQ(built, "/props/x~1y");
}

TEST(Quote, CutsLongValuesShort) {
    EXPECT_EQ(Quote(""), "\"\"");
    EXPECT_EQ(Quote("Coin"), "\"Coin\"");
    const std::string exact(kQuoteMaxChars, 'x');
    EXPECT_EQ(Quote(exact), "\"" + exact + "\"");
    EXPECT_EQ(Quote(exact + "yz"), "\"" + exact + "...\"");
    EXPECT_EQ(Quote(std::string(1 << 20, 'k')).size(), kQuoteMaxChars + 5) << "a megabyte key";
}

TEST(Quote, EscapesWhatATerminalWouldNotShow) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"tab\tline\nend\r", R"("tab\tline\nend\r")"},
        {std::string("nul\0bell\a\x1b[2J", 13), R"("nul\x00bell\x07\x1b[2J")"},
        {"\x7f\x80\xff\xc3", R"("\x7f\x80\xff\xc3")"},
        {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xae", "\"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xae\""},
        {"\xc0\xaf overlong, \xed\xa0\x80 surrogate", R"("\xc0\xaf overlong, \xed\xa0\x80 surrogate")"},
        {"\xc2\x85 C1 control", R"("\xc2\x85 C1 control")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quote(c.in), c.out) << c.in;
    // Random bytes: cut at a whole escape, never inside one.
    std::string noise;
    for (int i = 0; i < 300; ++i)
        noise += static_cast<char>(0x80 + (i * 37) % 0x40);
    const std::string quoted = Quote(noise);
    EXPECT_EQ(quoted.substr(quoted.size() - 4), "...\"");
    EXPECT_LE(quoted.size(), kQuoteMaxChars + 5);
    EXPECT_EQ((quoted.size() - 5) % 4, 0u) << quoted;
}

TEST(JsonErrorText, DropsTheTagAndQuotesWhatWasReadShortAndPrintable) {
    EXPECT_EQ(
        JsonErrorText("[json.exception.parse_error.101] parse error at line 1, column 1: syntax error "
                      "while parsing value - invalid literal; last read: '\xff'"),
        "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: "
        "\"\\xff\"");
    const std::string endless =
        "[json.exception.parse_error.101] parse error at line 1, column 1048584: "
        "invalid string: missing closing quote; last read: '\"" +
        std::string(1 << 20, 'x') + "'";
    EXPECT_LT(JsonErrorText(endless).size(), 200u);
    EXPECT_EQ(JsonErrorText("[json.exception.out_of_range.406] number overflow parsing '1e999'"),
              "number overflow parsing '1e999'");
}

TEST(ErrorLine, LeavesOutAnEmptyPlace) {
    EXPECT_EQ(ErrorLine("content/a.json", "/tag", "no tag"), "content/a.json: /tag: no tag");
    EXPECT_EQ(ErrorLine("content/a.json", "", "not valid JSON"), "content/a.json: not valid JSON");
}

}  // namespace
