// The spelling help and message text that the loaders share: a wrong distance or a wrong escape
// shows up in every content error at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/closest_name.h"
#include "platform/text/error_text.h"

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
    const std::string exact(kQuoteMaxBytes, 'x');
    EXPECT_EQ(Quote(exact), "\"" + exact + "\"");
    EXPECT_EQ(Quote(exact + "yz"), "\"" + exact + "...\"");
}

TEST(ErrorLine, LeavesOutAnEmptyPlace) {
    EXPECT_EQ(ErrorLine("content/a.json", "/tag", "no tag"), "content/a.json: /tag: no tag");
    EXPECT_EQ(ErrorLine("content/a.json", "", "not valid JSON"), "content/a.json: not valid JSON");
}

}  // namespace
