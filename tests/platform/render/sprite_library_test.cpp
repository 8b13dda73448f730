/*
 * Loads sprite atlases from JSON text and from a folder, then checks the sprites, the recorded
 * errors and the lookup by name. One atlas names an image and its frames, and each good frame
 * becomes a sprite in the library. A bad frame costs only itself, while a fault in the atlas as a
 * whole leaves no sprites. Errors are kept in the library with file and place, and go to a Log
 * when one is passed. The folder tests also cover ResolveSprite and SpriteResolver, which find the
 * library through the engine's services.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/sprite_library.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

constexpr const char* kHero = R"({
  "image": "hero.png", "pixelsPerUnit": 32,
  "frames": {
    "hero_idle_0": { "x": 0, "y": 0, "w": 48, "h": 64, "pivot": [0.5, 0.0] },
    "hero_idle_1": { "x": 48, "y": 0, "w": 16, "h": 16 }
  }
})";

TEST(SpriteLibrary, FramesBecomeSpritesWithWorldSizeAndPivot) {
    SpriteLibrary lib;
    ASSERT_TRUE(lib.LoadAtlasText(kHero, "/content/art/hero.json"));
    EXPECT_TRUE(lib.Errors().empty());
    const SpriteRef idle = lib.Find("hero_idle_0");
    ASSERT_TRUE(idle);
    // The atlas is named after its JSON file without the extension, and the image path is taken
    // relative to that file's folder.
    EXPECT_EQ(idle->atlas, "hero");
    EXPECT_EQ(idle->imageFile, "/content/art/hero.png");
    // 48 x 64 pixels at 32 per unit make 1.5 x 2 units. The pivot (0.5, 0) is the origin of the
    // local rectangle, so x runs from -0.75 to 0.75 and y from 0 to 2.
    EXPECT_EQ(idle->WorldSize(), (Vec2{1.5f, 2.0f}));
    EXPECT_EQ(idle->LocalRect(), (Rect{{-0.75f, 0.0f}, {0.75f, 2.0f}}));
    EXPECT_EQ(lib.Find("hero_idle_1")->pivot, (Vec2{0.5f, 0.5f}));  // centre when not given
    EXPECT_EQ(lib.Find("hero_idle_1")->x, 48);
    EXPECT_FALSE(lib.Find("hero_run_0"));
    ASSERT_EQ(lib.Atlases().size(), 1u);
    // page is the index of the sprite's atlas in Atlases().
    EXPECT_EQ(lib.Atlases()[idle->page].frames.size(), 2u);
}

TEST(SpriteLibrary, BadAtlasesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
        bool anyFrameLoads;
    };
    // The place is a slash-separated path into the JSON, empty when the text does not parse or its
    // root is not an object. Image paths that are absolute or climb out with ".." are refused. In
    // the row with frames a and b, a has zero width and is dropped, b still loads, and so the call
    // returns true although an error was recorded.
    const Case cases[] = {
        {"{ not json", "", false},
        {"[1, 2]", "", false},
        {R"({"image": "../../secret.png", "frames": {}})", "/image", false},
        {R"({"image": "/etc/hero.png", "frames": {}})", "/image", false},
        {R"({"image": "C:\\art\\hero.png", "frames": {}})", "/image", false},
        {R"({"image": "hero.png", "pixelsPerUnit": 0, "frames": {}})", "/pixelsPerUnit", false},
        {R"({"image": "hero.png", "frames": []})", "/frames", false},
        {R"({"image": "hero.png", "frames": {"a": {"x": 0, "y": 0, "w": 0, "h": 4}, "b": {"x": 0, "y": 0, "w": 4, "h": 4}}})",
         "/frames/a/w", true},
        {R"({"image": "hero.png", "frames": {"a": {"x": -1, "y": 0, "w": 2, "h": 4}}})", "/frames/a/x",
         false},
        {R"({"image": "hero.png", "frames": {"a": {"x": 0, "y": 0.5, "w": 2, "h": 4}}})", "/frames/a/y",
         false},
        {R"({"image": "hero.png", "frames": {"a": {"x": 0, "y": 0, "w": 2, "h": 4, "pivot": [1]}}})",
         "/frames/a/pivot", false},
        {R"({"image": "hero.png", "frames": {"a": 5}})", "/frames/a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SpriteLibrary lib;
        auto sink = std::make_shared<LogCapture>();
        Log log;
        log.AddSink(sink);
        EXPECT_EQ(lib.LoadAtlasText(c.json, "art/bad.json", &log), c.anyFrameLoads);
        // ASSERT, since Errors()[0] is read next. One fault must give exactly one entry, not a
        // chain of follow-up errors.
        ASSERT_EQ(lib.Errors().size(), 1u);
        EXPECT_EQ(lib.Errors()[0].file, "art/bad.json");
        EXPECT_EQ(lib.Errors()[0].where, c.where);
        EXPECT_TRUE(sink->Contains("art/bad.json"));
        EXPECT_EQ(sink->CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(lib.SpriteCount(), c.anyFrameLoads ? 1u : 0u);
    }
}

class SpriteFolder : public EngineFixture {};

TEST_F(SpriteFolder, LoadsEveryAtlasOfTheFolderAndKeepsTheFirstOfADuplicateName) {
    const auto dir = TempDir();
    // Each temporary stream closes at the end of its statement, so the text is on disk before
    // LoadFolder reads it.
    std::ofstream(dir / "a_hero.json") << kHero;
    std::ofstream(dir / "b_enemy.json") << R"({"image": "enemy.png", "pixelsPerUnit": 16,
        "frames": {"enemy_0": {"x": 0, "y": 0, "w": 16, "h": 16}, "hero_idle_0": {"x": 0, "y": 0, "w": 1, "h": 1}}})";
    std::ofstream(dir / "notes.txt") << "not an atlas";
    auto& lib = engine.SetService(std::make_unique<SpriteLibrary>());
    // LoadFolder returns the number of errors: 1 for the repeated hero_idle_0. The count of 3 is
    // two hero frames plus enemy_0, and notes.txt is passed over without an error.
    EXPECT_EQ(lib.LoadFolder(dir, &engine.GetLog()), 1);
    EXPECT_EQ(lib.SpriteCount(), 3u);
    // a_hero.json has to be read before b_enemy.json for its frame to win.
    EXPECT_EQ(lib.Find("hero_idle_0")->atlas, "a_hero");
    EXPECT_TRUE(Logged().Contains("b_enemy.json: /frames/hero_idle_0: the frame name is already used"));

    // What loaders use for sprite fields.
    EXPECT_EQ(ResolveSprite(engine, "enemy_0")->pixelsPerUnit, 16.0f);
    EXPECT_FALSE(ResolveSprite(engine, "nothing"));
    SpriteRef field;
    const auto resolve = SpriteResolver(engine);
    EXPECT_TRUE(resolve("enemy_0", &field));
    EXPECT_EQ(field.Name(), "enemy_0");
    // A failed lookup returns false and leaves the field as it was, so it still holds enemy_0.
    EXPECT_FALSE(resolve("nothing", &field));
    EXPECT_EQ(field.Name(), "enemy_0");

    // A missing folder counts as one error, and the log argument can be left out.
    EXPECT_EQ(SpriteLibrary{}.LoadFolder(dir / "missing"), 1);
}

TEST_F(SpriteFolder, WithoutALibraryNothingResolves) {
    // This fixture registers no SpriteLibrary, so the lookup must give an empty reference rather
    // than fail.
    EXPECT_FALSE(ResolveSprite(engine, "hero_idle_0"));
}

// The art the generator writes must load cleanly (skipped until it exists).
TEST(SpriteLibrary, ShippedArtLoadsWithoutErrors) {
    const char* content = std::getenv("DARTBLADE_CONTENT_DIR");
    // The null test comes first because a path cannot be built from a null pointer.
    if (!content || !std::filesystem::is_directory(std::filesystem::path(content) / "art"))
        GTEST_SKIP() << "no content/art yet";
    SpriteLibrary lib;
    EXPECT_EQ(lib.LoadFolder(std::filesystem::path(content) / "art"), 0);
    // Reports the text of each error, since the count alone would not say which atlas is broken.
    for (const AtlasError& e : lib.Errors())
        ADD_FAILURE() << e.Text();
    // Without this an empty folder would pass, as it has no errors either.
    EXPECT_GT(lib.SpriteCount(), 0u);
}

}  // namespace
}  // namespace platform::testing
