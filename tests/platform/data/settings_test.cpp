/*
 * The tests feed game settings as JSON text to ApplyGameSettings and check what reaches the
 * engine: layers, timing, gravity, keys, pad bindings and the scene list. Listed scenes are then
 * loaded from the fixture's files, and a table of faulty settings checks each message and that
 * nothing was applied. Settings come first throughout, since scene indices and the tag check
 * depend on them. The last test does the same from a real folder on disk through LoadGameSettings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content_fixture.h"
#include "platform/data/game_settings.h"
#include "platform/data/scene_file.h"
#include "platform/input/controller_mapping.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sorting_layers.h"

namespace content_test {
namespace {

using platform::ContentError;
using platform::FormatErrors;
using platform::GameSettings;

// The tests below depend on these values and their order: a scene's index and a sorting layer's
// index are positions in their lists. Two key spellings, "LeftArrow" under "keys" and "Left" under
// "pad", are both expected to give Key::Left.
constexpr const char* kGameJson = R"({
  // Comments are allowed: designers annotate their settings.
  "tickSeconds": 0.02,
  "physicsStepSeconds": 0.01,
  "gravity": [0, -20],
  "layers": {"Default": 0, "Water": 4, "Player": 8, "Enemies": 9, "Ground": 10, "Platform": 11,
             "IgnoreAll": 12, "HidingZone": 13, "Pickups": 20},
  "ignoreCollisions": [["Player", "IgnoreAll"], ["Enemies", "Enemies"]],
  "sortingLayers": ["Background", "Default", "Top"],
  "tags": ["Player", "Through", "Coin"],
  "scenes": ["StartScene", "Playing"],
  "keys": {"keyJump": "Space", "keyMoveLeft": "LeftArrow", "keyDogge": "L"},
  "pad": [["A", "Space"], ["LeftX-", "Left"]]
})";

// Provides a file for both scenes that kGameJson lists. Without them the settings would be
// refused, because a listed scene has to have its file.
class SettingsTest : public ContentFixture {
protected:
    void SetUp() override {
        files["scenes/StartScene.json"] = R"({"objects": [{"name": "Menu"}]})";
        // The Probe comes first and points at "Hero/Gun", an object further down the list, so its
        // reference can only be filled in once the later objects exist.
        files["scenes/Playing.json"] = R"({"objects": [
            {"name": "Level", "tag": "Player", "components": [{"type": "Probe", "target": "Hero/Gun"}]},
            {"name": "Hero", "children": [{"name": "Gun", "components": [{"type": "Marker", "id": 3}]}]}]})";
    }
};

TEST_F(SettingsTest, GameJsonSetsTheEngineAndStaysReadable) {
    // The last argument is the name that error texts start with; the JSON itself comes from the
    // string.
    const auto errors = platform::ApplyGameSettings(engine, kGameJson, "content/game.json");
    ASSERT_TRUE(errors.empty()) << FormatErrors(errors);

    const platform::Layers& layers = engine.GetLayers();
    EXPECT_EQ(layers.NameToLayer("Pickups"), 20);
    EXPECT_EQ(layers.NameToLayer("TransparentFX"), -1) << "unlisted layers lose their names";
    // One listed pair switches off collisions in both orders, 8 with 12 and 12 with 8, and a pair
    // may name the same layer twice, as Enemies does. Pairs that are not listed go on colliding,
    // as 8 with 9 shows.
    EXPECT_FALSE(layers.Collide(8, 12));
    EXPECT_FALSE(layers.Collide(12, 8));
    EXPECT_FALSE(layers.Collide(9, 9));
    EXPECT_TRUE(layers.Collide(8, 9));
    EXPECT_EQ(engine.Settings().tickSeconds, 0.02f);
    EXPECT_EQ(engine.GetClock().FixedDeltaTime(), 0.01f);
    EXPECT_EQ(platform::SortingLayers::Of(engine).IndexOf("Top"), 2);

    const GameSettings* settings = engine.Service<GameSettings>();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->gravity, (Vec2{0, -20}));
    ASSERT_TRUE(platform::PhysicsWorld::Of(GetScene()));
    // Gravity is checked twice: as stored in the settings and as used by the scene's physics
    // world.
    EXPECT_EQ(platform::PhysicsWorld::Of(GetScene())->Gravity(), (Vec2{0, -20}));
    EXPECT_EQ(settings->KeyFor("keyJump"), Key::Space);
    EXPECT_EQ(settings->KeyFor("keyMoveLeft"), Key::Left);
    // "keyPause" is not in the settings, so the fallback given as the second argument comes back.
    EXPECT_EQ(settings->KeyFor("keyPause", Key::Escape), Key::Escape);

    using platform::ControllerMapping;
    using platform::PadControl;
    // Bindings are compared in the order of the file. The minus in "LeftX-" selects the negative
    // half of the axis.
    const std::vector<ControllerMapping::Binding> pad = {
        {PadControl::Of(platform::PadButton::A), Key::Space},
        {PadControl::Negative(platform::PadAxis::LeftX), Key::Left}};
    EXPECT_EQ(engine.GetInput().controllerMapping.Bindings(), pad);

    EXPECT_EQ(engine.SceneIndex("StartScene"), 0);
    EXPECT_EQ(engine.SceneIndex("Playing"), 1);
}

TEST_F(SettingsTest, AListedSceneLoadsFromItsFileWithItsReferencesBeforeAnyHook) {
    ASSERT_TRUE(platform::ApplyGameSettings(engine, kGameJson, "content/game.json").empty());
    engine.LoadSceneNow(engine.SceneIndex("Playing"));
    EXPECT_EQ(GetScene().Name(), "Playing");
    EXPECT_TRUE(GetScene().Find("Gun"));
    // The order matters: the Probe's line comes first and already names Gun, although Gun's own
    // Marker is created after it. References are thus resolved before the first creation hook
    // runs.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Probe created, target Gun, marker none", "Marker 3 created"}));

    // Loading the menu replaces the level's objects.
    journal.clear();
    // LoadScene is followed by a Step before the result is checked, whereas the scene from
    // LoadSceneNow above is there at once.
    ASSERT_TRUE(engine.LoadScene("StartScene"));
    Step();
    EXPECT_TRUE(GetScene().Find("Menu"));
    EXPECT_FALSE(GetScene().Find("Hero"));
}

TEST_F(SettingsTest, TagsListedInGameJsonCatchMisspeltTags) {
    ASSERT_TRUE(platform::ApplyGameSettings(engine, kGameJson, "content/game.json").empty());
    // Loaded after the settings, because the list of known tags comes from them.
    files["templates/Spike.json"] = R"({"tag": "Throgh"})";
    const auto load = resources->TryLoadTemplate("Spike");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].ToString(),
              "content/templates/Spike.json: /tag: no tag named \"Throgh\" in game.json (did you mean "
              "\"Through\"?)");
}

TEST_F(SettingsTest, ABrokenSceneFileLogsItsErrorsAndLoadsEmpty) {
    // Replaces the sound scene from SetUp. The settings are still accepted below, so a scene's
    // content is judged when it is loaded, not when it is listed.
    files["scenes/Playing.json"] =
        R"({"objects": [{"name": "Level", "components": [{"type": "Probe", "count": "x"}]}]})";
    ASSERT_TRUE(platform::ApplyGameSettings(engine, kGameJson, "content/game.json").empty());
    engine.LoadSceneNow(engine.SceneIndex("Playing"));
    // The Level object itself is not made either: one bad field leaves the whole scene empty, and
    // the reason goes to the log.
    EXPECT_EQ(LiveObjects(), 0u);
    EXPECT_TRUE(log->Contains(
        "content/scenes/Playing.json: /objects/0/components/0/count: Probe.count: expected an integer"));
}

// The part after the file name is the path to the faulty value, with list positions counted from
// 0: "/ignoreCollisions/0/1" is the second name of the first pair. In the row with two names for
// layer 10 the error falls on "Ground" although it is written first, so "Floor" is taken before
// it.
const BadJson kBadSettings[] = {
    {"misspelt key", R"({"tickSecond": 0.02})",
     R"(content/game.json: /tickSecond: "tickSecond" is not a game setting (did you mean "tickSeconds"?))"},
    {"tick of zero", R"({"tickSeconds": 0})",
     R"(content/game.json: /tickSeconds: expected seconds above 0 and at most 0.25, got 0)"},
    {"gravity as a number", R"({"gravity": -9.81})",
     R"(content/game.json: /gravity: expected gravity as [x, y] in units per second squared, got -9.81)"},
    {"two names for one layer", R"({"layers": {"Ground": 10, "Floor": 10}})",
     R"(content/game.json: /layers/Ground: layer 10 is already named "Floor")"},
    {"layer number out of range", R"({"layers": {"Ground": 32}})",
     R"(content/game.json: /layers/Ground: expected a layer number 0..31, got 32)"},
    {"unknown layer in the matrix",
     R"({"layers": {"Player": 8}, "ignoreCollisions": [["Player", "Enemies"]]})",
     R"(content/game.json: /ignoreCollisions/0/1: no layer named "Enemies")"},
    {"unknown key name", R"({"keys": {"keyJump": "Spacebar"}})",
     R"(content/game.json: /keys/keyJump: expected a key name such as "Space", "A" or "LeftArrow", got "Spacebar")"},
    {"scene without a file", R"({"scenes": ["StartScene", "Shop"]})",
     R"(content/game.json: /scenes/1: scene "Shop" has no file content/scenes/Shop.json)"},
    {"scene listed twice", R"({"scenes": ["StartScene", "StartScene"]})",
     R"(content/game.json: /scenes/1: the scene "StartScene" is listed twice)"},
    {"scene name out of the folder", R"({"scenes": ["../StartScene"]})",
     R"(content/game.json: /scenes/0: resource names cannot contain "." or ".." parts ("../StartScene"))"},
    {"unknown level map behaviour", R"({"levelMapBehaviour": "LevelRot"})",
     R"(content/game.json: /levelMapBehaviour: no behaviour named "LevelRot" (did you mean "LevelRoot"?))"},
    {"pad pair of one", R"({"pad": [["A"]]})",
     R"(content/game.json: /pad/0: expected a pair ["PadControl", "Key"], got a list of 1)"},
    {"not an object", R"([])", R"(content/game.json: expected an object of settings, got a list of 0)"},
};

// Built on SettingsTest for its scene files: the rows that list "StartScene" need it to exist, so
// that the error lies in the other entry.
class SettingsErrorTest : public SettingsTest, public ::testing::WithParamInterface<BadJson> {};

TEST_P(SettingsErrorTest, NamesThePlaceAndAppliesNothing) {
    const BadJson& bad = GetParam();
    // Taken before the call to compare with afterwards. Layer 10 is the one that the
    // duplicate-name row tries to rename.
    const std::string groundBefore = engine.GetLayers().LayerToName(10);
    const float tickBefore = engine.Settings().tickSeconds;
    const auto errors = platform::ApplyGameSettings(engine, bad.json, "content/game.json");
    ASSERT_FALSE(errors.empty()) << bad.what;
    EXPECT_EQ(errors.front().ToString(), bad.error) << bad.what;
    EXPECT_EQ(engine.GetLayers().LayerToName(10), groundBefore) << bad.what;
    EXPECT_EQ(engine.Settings().tickSeconds, tickBefore) << bad.what;
    // Holds even where the first listed scene is valid, as in the row with "Shop": settings are
    // applied as a whole or not at all.
    EXPECT_EQ(engine.SceneCount(), 0) << bad.what;
    EXPECT_FALSE(engine.Service<GameSettings>()) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(GameJson, SettingsErrorTest, ::testing::ValuesIn(kBadSettings));

TEST(GameSettingsFolderTest, LoadsFromAContentFolderOnDisk) {
    platform::testing::TempFolder folder;
    // The folder has to exist first, since std::ofstream creates files but no directories.
    std::filesystem::create_directories(folder.Path() / "scenes");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // LoadGameSettings reads it.
    std::ofstream(folder.Path() / "game.json") << R"({"scenes": ["StartScene"], "levelMapBehaviour": ""})";
    std::ofstream(folder.Path() / "scenes" / "StartScene.json") << R"({"objects": [{"name": "Logo"}]})";
    platform::Engine engine;
    const auto errors = platform::LoadGameSettings(engine, folder.Path().string());
    ASSERT_TRUE(errors.empty()) << FormatErrors(errors);
    // Nothing in this test registers Resources, so LoadGameSettings has to have done it; the scene
    // is then read through the folder it was given.
    ASSERT_TRUE(engine.Service<platform::Resources>());
    engine.LoadSceneNow(0);
    EXPECT_TRUE(engine.GetScene().Find("Logo"));

    // A second, fresh engine, so that nothing from the successful load can affect the result. A
    // missing folder is reported as a single error in the returned list.
    platform::Engine empty;
    const auto missing = platform::LoadGameSettings(empty, (folder.Path() / "nowhere").string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].message, "cannot read the file");
}

}  // namespace
}  // namespace content_test
