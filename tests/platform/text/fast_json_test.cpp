#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/fast_json.h"

namespace platform::text {
namespace {

using namespace std::literals;
using Json = nlohmann::json;

// Same value and the same type at every node: nlohmann compares 1 and 1.0 equal, and the loaders
// tell unsigned, signed and floating numbers apart.
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type() || a != b) return false;
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!Same(*it, b.at(it.key()))) return false;
        }
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
    }
    return true;
}

// Packed ids back to the array nlohmann would have made.
Json Unpacked(Json j) {
    if (const PackedTileIds ids(j); ids.Packed()) {
        Json a = Json::array();
        for (std::size_t i = 0; i < ids.Count(); ++i)
            a.push_back(std::uint64_t{ids[i]});
        return a;
    }
    if (j.is_object() || j.is_array()) {
        for (Json& v : j)
            v = Unpacked(v);
    }
    return j;
}

// Whatever the fast reader accepts, nlohmann reads to the very same value; what it declines
// (every error among it) goes to nlohmann, so messages stay nlohmann's.
TEST(FastJson, AcceptsOnlyWhatNlohmannReadsAndReadsItTheSame) {
    struct Case {
        std::string_view text;
        bool fast;  // read without nlohmann
    };
    const Case cases[] = {
        {R"({"a": [1, -2, 3.5, -0, -0.0, 1e3, 1E-2, 0.1, 123456789012345678], "b": {"c": null}})"sv, true},
        {R"({"s": "tab\t quote\" slash\/ back\\ nl\n\b\f\r", "e": ""})"sv, true},
        {R"({"utf8": "caf\u00e9 \ud83d\ude00"})"sv, false},
        {"{\"utf8\": \"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"}"sv, true},
        {R"({"a": 1, "a": 2})"sv, true},  // the last of a repeated key
        {" \r\n\t[true, false, null] \n"sv, true},
        {"[12345678901234567890]"sv, false},  // beyond 18 digits: nlohmann picks the type
        {"[1e999]"sv, false},
        {"[1e-400]"sv, false},
        {"\xef\xbb\xbf{}"sv, false},
        {"{}\0{}"sv, false},
        // errors
        {""sv, false},
        {"[1,]"sv, false},
        {"[01]"sv, false},
        {"[1.]"sv, false},
        {"[.5]"sv, false},
        {"[-]"sv, false},
        {"[1e]"sv, false},
        {"[1] x"sv, false},
        {"tru"sv, false},
        {"{\"a\" 1}"sv, false},
        {"{1: 2}"sv, false},
        {"\"open"sv, false},
        {"[\"\x01\"]"sv, false},
        {"\"\xc3\""sv, false},
        {"\"\xed\xa0\x80\""sv, false},
        {"\"\xe0\x80\x80\""sv, false},
        {"\"\xf4\x90\x80\x80\""sv, false},
        {"\"\\x\""sv, false},
        {"// note\n{}"sv, false},
        {"{\"layers\": [{\"data\": [0, 01]}]}"sv, false},
    };
    for (const Case& c : cases) {
        const std::string text(c.text);
        Json fast;
        const bool accepted = FastParseJson(text, fast, true);
        EXPECT_EQ(accepted, c.fast) << c.text;
        if (!accepted) continue;
        Json reference;
        ASSERT_NO_THROW(reference = Json::parse(text)) << c.text;
        EXPECT_TRUE(Same(Unpacked(fast), reference)) << c.text << "\n" << fast.dump();
    }
}

// With comments on, the reader skips them wherever nlohmann's comment-ignoring parse does and
// declines every comment nlohmann would refuse, so its error message stays nlohmann's.
TEST(FastJson, SkipsCommentsWhereNlohmannDoes) {
    struct Case {
        std::string_view text;
        bool fast;
    };
    const Case cases[] = {
        {"// note\n{}"sv, true},
        {"/* a */ {\"a\": /* b */ 1 // c\r, \"b\": [1 /**/, 2]} // end"sv, true},
        {R"({"s": "// no comment /* here */"} // but here)"sv, true},
        {"{}//"sv, true},
        {"/***/[1]"sv, true},
        {"[1, /* two\n lines */ 2]\n/* and */ // more\n"sv, true},
        {"{\"layers\": [{\"data\": [1, /* c */ 2 // d\n, 3]}]}"sv, true},
        {"{\"layers\": [{\"data\": [1, /* c */ -2]}]}"sv, true},
        // errors and what nlohmann reads otherwise
        {"/*/ []"sv, false},
        {"/* open"sv, false},
        {"/ {}"sv, false},
        {"{} /x"sv, false},
        {"// a\0b\n{}"sv, false},
        {"/* a\0 */{}"sv, false},
        {"[1/**/2]"sv, false},
        {"{\"a\" /* */ 1}"sv, false},
    };
    for (const Case& c : cases) {
        const std::string text(c.text);
        Json fast;
        const bool accepted =
            FastParseJson(text, fast, FastJsonOptions{.packTileIds = true, .comments = true});
        EXPECT_EQ(accepted, c.fast) << c.text;
        if (!accepted) continue;
        EXPECT_FALSE(FastParseJson(text, fast, true)) << "comments are declined unless asked for: " << c.text;
        Json reference;
        ASSERT_NO_THROW(reference = Json::parse(text, nullptr, true, true)) << c.text;
        ASSERT_TRUE(FastParseJson(text, fast, FastJsonOptions{.packTileIds = true, .comments = true}));
        EXPECT_TRUE(Same(Unpacked(fast), reference)) << c.text << "\n" << fast.dump();
    }
    Json cells;
    ASSERT_TRUE(FastParseJson("{\"layers\": [{\"data\": [1, /* c */ 2 // d\n, 3]}]}", cells,
                              FastJsonOptions{.packTileIds = true, .comments = true}));
    EXPECT_EQ(PackedTileIds(cells["layers"][0]["data"]).Count(), 3u) << "cells with comments stay packed";
}

// The shipped content, comments and all, reads to nlohmann's own tree: templates, maps, tilesets,
// atlases and controllers, with and without packed cells.
TEST(FastJson, ReadsEveryContentFileAsNlohmannDoes) {
    const char* root = std::getenv("DARTBLADE_CONTENT_DIR");
    ASSERT_NE(root, nullptr);
    int files = 0, withComments = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".json" && ext != ".tmj" && ext != ".tsj")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string name = entry.path().string();
        Json reference;
        ASSERT_NO_THROW(reference = Json::parse(text.str(), nullptr, true, true)) << name;
        const bool plainJson = Json::accept(text.str());
        withComments += plainJson ? 0 : 1;
        // "\u" escapes are nlohmann's to read; everything else content holds is read here.
        if (text.str().find("\\u") != std::string::npos) continue;
        for (const bool pack : {false, true}) {
            Json fast;
            ASSERT_TRUE(
                FastParseJson(text.str(), fast, FastJsonOptions{.packTileIds = pack, .comments = true}))
                << name;
            EXPECT_TRUE(Same(Unpacked(fast), reference)) << name;
            EXPECT_EQ(FastParseJson(text.str(), fast, pack), plainJson) << name;
        }
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_GT(withComments, 0) << "the templates' comments are read too";
}

// Only a layer's cells are packed, only when every one is a tile id; anything else stays the
// array nlohmann makes, for the loader to read and to name.
TEST(FastJson, PacksTheCellsOfLayersAndNothingElse) {
    const std::string map = R"({"layers": [
        {"type": "tilelayer", "data": [0, 1, 4294967295, 2147483655]},
        {"type": "group", "layers": [{"data": [7, 7]}]},
        {"data": [1, -2, 3]}, {"data": [1, 2.5]}, {"data": [1, 4294967296]}, {"data": []},
        {"data": "AQAAAA=="},
        {"properties": [{"name": "data", "value": [1, 2]}], "x": {"data": [1]}}],
      "data": [1, 2], "tilesets": [{"tiles": [{"data": [3]}]}]})";
    Json packed;
    ASSERT_TRUE(FastParseJson(map, packed, true));
    const Json& layers = packed["layers"];
    const PackedTileIds cells(layers[0]["data"]);
    ASSERT_TRUE(cells.Packed());
    EXPECT_EQ(cells.Count(), 4u);
    EXPECT_EQ(cells[2], 4294967295u);
    EXPECT_EQ(cells[3], 2147483655u);  // flip bits stay in the id
    EXPECT_TRUE(PackedTileIds(layers[1]["layers"][0]["data"]).Packed()) << "layers inside a group";
    for (int i : {2, 3, 4, 5, 6}) {
        EXPECT_FALSE(PackedTileIds(layers[i]["data"]).Packed()) << i;
        EXPECT_TRUE(Same(layers[i]["data"], Json::parse(map)["layers"][i]["data"])) << i;
    }
    EXPECT_TRUE(layers[7]["properties"][0]["value"].is_array());
    EXPECT_TRUE(layers[7]["x"]["data"].is_array());
    EXPECT_TRUE(packed["data"].is_array()) << "the map's own members are not cells";
    EXPECT_TRUE(packed["tilesets"][0]["tiles"][0]["data"].is_array());

    Json plain;
    ASSERT_TRUE(FastParseJson(map, plain, false));
    EXPECT_TRUE(Same(plain, Json::parse(map))) << "without packing, exactly nlohmann's tree";
    EXPECT_TRUE(Same(Unpacked(packed), plain));
}

}  // namespace
}  // namespace platform::text
