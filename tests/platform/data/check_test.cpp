/*
 * Writes small content folders to a temporary directory, runs platform::CheckContent over them and
 * compares the problems it gives back. Each test first writes its files, then passes a callback
 * that registers the component types on the engine handed to it, and last reads the counts, errors
 * and logged lines of the result. Errors are compared as whole strings, so the wording, the path
 * and the place inside the JSON are all part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "content_fixture.h"
#include "platform/data/check.h"

namespace content_test {
namespace {

// The parent folders are made first because std::ofstream does not create them. Binary mode keeps
// the text byte for byte, with no newline translation on Windows.
void Write(const std::filesystem::path& root, const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
}

// Has the signature CheckContent expects of its callback, so it can be passed directly or called
// from a lambda that does more. Content written by these tests may only use test behaviours
// registered here.
void RegisterForCheck(platform::Engine& engine) {
    platform::TypeRegistry& types = engine.Types();
    platform::RegisterRenderTypes(types);
    platform::RegisterPhysicsTypes(types);
    platform::RegisterDataTypes(types);
    types.Register<Marker>("Marker");
    types.Register<Probe>("Probe");
    types.Register<ItemType>("ItemType");
}

// Looks for an exact match anywhere in the list, so a test does not depend on the order in which
// files are checked.
bool Has(const platform::ContentCheck& check, const std::string& text) {
    return std::any_of(check.errors.begin(), check.errors.end(),
                       [&](const platform::ContentError& e) { return e.ToString() == text; });
}

TEST(CheckContentTest, ReportsEveryProblemOfEveryFileAtOnce) {
    platform::testing::TempFolder folder;
    const auto& root = folder.Path();
    Write(root, "game.json", R"({"scenes": ["Menu", "Playing"], "tags": ["Coin"]})");
    Write(root, "scenes/Menu.json",
          R"({"objects": [{"name": "Title", "components": [{"type": "Marker"}]}]})");
    // The only root object here is "Level", so the target "Hero" cannot be found: the first of the
    // three expected errors.
    Write(root, "scenes/Playing.json",
          R"({"objects": [{"name": "Level", "components": [{"type": "Probe", "target": "Hero"}]}]})");
    // "amout" lacks one letter of "amount", which is close enough for the message to suggest the
    // right field.
    Write(root, "templates/Coin.json",
          R"({"tag": "Coin", "components": [{"type": "ItemType", "amout": 1}]})");
    Write(root, "templates/Good.json", R"({"components": [{"type": "Marker", "id": 2}]})");
    // Object 4 names the existing template Good and must pass; object 5 names Nope, which has no
    // file, and gives the third error.
    Write(root, "resources/LevelMap/Level Map 1.tmj", R"({"type": "map", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": false, "width": 2, "height": 1, "tilewidth": 16, "tileheight": 16,
        "tilesets": [], "layers": [{"id": 1, "name": "Objects", "type": "objectgroup", "objects": [
          {"id": 4, "name": "", "type": "Good", "x": 8, "y": 8, "point": true, "rotation": 0, "visible": true},
          {"id": 5, "name": "Lost", "type": "Nope", "x": 8, "y": 8, "point": true, "rotation": 0, "visible": true}]}]})");
    // This text is not JSON, so trying to parse it would add a fourth error and break the size
    // check below.
    Write(root, "resources/tilesets/unused.tsj", "not a template: skipped");
    Write(root, "art/readme.txt", "skipped");

    bool prepared = false;
    const platform::ContentCheck check = platform::CheckContent(root.string(), [&](platform::Engine& engine) {
        RegisterForCheck(engine);
        prepared = true;
    });
    EXPECT_TRUE(prepared);
    // Files with mistakes are counted too: Playing is one of the two scenes and Coin one of the
    // two templates.
    EXPECT_EQ(check.scenes, 2);
    EXPECT_EQ(check.templates, 2);
    EXPECT_EQ(check.levelMaps, 1);
    const std::string r = root.string();
    EXPECT_TRUE(
        Has(check, r + "/scenes/Playing.json: /objects/0/components/0/target: Probe.target: no object at "
                       "\"Hero\": the scene has no root object \"Hero\" (roots: \"Level\")"))
        << platform::FormatErrors(check.errors);
    EXPECT_TRUE(
        Has(check, r + "/templates/Coin.json: /components/0/amout: \"amout\" is not a field of ItemType "
                       "(did you mean \"amount\"?)"));
    EXPECT_TRUE(Has(
        check, r +
                   "/resources/LevelMap/Level Map 1.tmj: layer \"Objects\" object 5 \"Lost\": no template "
                   "\"Nope\" (looked for " +
                   r + "/templates/Nope.json, " + r + "/resources/Nope.tmj, " + r + "/resources/Nope.json)"));
    // Together with the three different texts found above, a size of 3 proves that nothing else
    // was reported.
    EXPECT_EQ(check.errors.size(), 3u) << platform::FormatErrors(check.errors);
    EXPECT_FALSE(check.Ok());
}

TEST(CheckContentTest, ACleanFolderPassesAndWithoutGameJsonFails) {
    platform::testing::TempFolder folder;
    Write(folder.Path(), "game.json", R"({"scenes": ["Menu"]})");
    Write(folder.Path(), "scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
    EXPECT_TRUE(platform::CheckContent(folder.Path().string(), RegisterForCheck).Ok());

    // Only game.json goes; the scene file stays. A single error is expected, with no further ones
    // that follow from the missing settings.
    std::filesystem::remove(folder.Path() / "game.json");
    const platform::ContentCheck check = platform::CheckContent(folder.Path().string(), RegisterForCheck);
    ASSERT_EQ(check.errors.size(), 1u);
    EXPECT_EQ(check.errors[0].ToString(), folder.Path().string() + "/game.json: cannot read the file");
}

TEST(CheckContentTest, WarningsAndErrorsLoggedWhileLoadingAreProblemsToo) {
    platform::testing::TempFolder folder;
    Write(folder.Path(), "game.json", R"({"scenes": ["Menu"]})");
    Write(folder.Path(), "scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
    const platform::ContentCheck check =
        platform::CheckContent(folder.Path().string(), [](platform::Engine& engine) {
            RegisterForCheck(engine);
            // The Info line must be absent from check.logged, while the other two appear in the
            // order logged, with their level in front.
            engine.GetLog().Info("sprites: 3 atlases");
            engine.GetLog().Warning("sound: no clip \"jump\"; silence instead");
            engine.GetLog().Error("art: hero.json: no image");
        });
    // No content error is found here, so the logged lines alone must make Ok() false.
    EXPECT_TRUE(check.errors.empty()) << platform::FormatErrors(check.errors);
    EXPECT_EQ(check.logged, (std::vector<std::string>{"warning: sound: no clip \"jump\"; silence instead",
                                                      "error: art: hero.json: no image"}));
    EXPECT_FALSE(check.Ok());
}

}  // namespace
}  // namespace content_test
