/*
 * Checks what the content loader says about broken templates, scenes and resource names, and that
 * a failed build leaves no object and runs no hook. Two tables of broken JSON feed parameterised
 * tests, one loading templates directly and through a scene, the other building scene files.
 * Single tests cover malformed JSON, several mistakes in one file, logging, and a template that
 * stops being buildable after it was loaded. Expected texts in the tables are whole messages, so a
 * change of wording in the loader has to be repeated here.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/data/scene_file.h"

namespace content_test {
namespace {

// Every kind of mistake a designer makes in a template, and the line that tells them where and why.
const BadJson kBadTemplates[] = {
    {"unknown behaviour", R"({"components": [{"type": "Prob"}]})",
     R"(content/templates/Bad.json: /components/0/type: no behaviour named "Prob" (did you mean "Probe"?))"},
    {"component without type", R"({"components": [{"count": 1}]})",
     R"(content/templates/Bad.json: /components/0: a component needs "type": the name of a registered behaviour)"},
    {"abstract behaviour", R"({"components": [{"type": "Renderer"}]})",
     R"(content/templates/Bad.json: /components/0/type: "Renderer" cannot be created (it is an abstract class))"},
    {"unknown field", R"({"components": [{"type": "Probe", "cout": 1}]})",
     R"(content/templates/Bad.json: /components/0/cout: "cout" is not a field of Probe (did you mean "count"?))"},
    {"string for an integer", R"({"components": [{"type": "Probe", "count": "five"}]})",
     R"(content/templates/Bad.json: /components/0/count: Probe.count: expected an integer, got "five")"},
    {"fraction for an integer", R"({"components": [{"type": "Probe", "count": 1.5}]})",
     R"(content/templates/Bad.json: /components/0/count: Probe.count: expected an integer, got 1.5)"},
    {"number for a bool", R"({"components": [{"type": "Probe", "on": 1}]})",
     R"(content/templates/Bad.json: /components/0/on: Probe.on: expected true or false, got 1)"},
    {"short vector", R"({"components": [{"type": "Probe", "offset": [1]}]})",
     R"(content/templates/Bad.json: /components/0/offset: Probe.offset: expected a 2D vector [x, y], got a list of 1)"},
    {"colour channel above 1", R"({"components": [{"type": "Probe", "tint": [2, 0, 0]}]})",
     R"(content/templates/Bad.json: /components/0/tint: Probe.tint: colour channels go from 0 to 1, got a list of 3)"},
    {"broken hex colour", R"({"components": [{"type": "Probe", "tint": "#12"}]})",
     R"(content/templates/Bad.json: /components/0/tint: Probe.tint: expected a colour [r, g, b, a] (0..1) or "#rrggbb[aa]", got "#12")"},
    {"unknown layer in a mask", R"({"components": [{"type": "Probe", "mask": ["Ground", "Grond"]}]})",
     R"(content/templates/Bad.json: /components/0/mask/1: Probe.mask: no layer named "Grond" (did you mean "Ground"?))"},
    {"unknown enumeration name", R"({"components": [{"type": "Probe", "mode": "Flyy"}]})",
     R"(content/templates/Bad.json: /components/0/mode: Probe.mode: "Flyy" is not one of Idle, Run, Fly (did you mean "Fly"?))"},
    {"enumeration number out of range", R"({"components": [{"type": "Probe", "modes": ["Run", 7]}]})",
     R"(content/templates/Bad.json: /components/0/modes/1: Probe.modes: 7 is not a value of this enumeration)"},
    {"unknown key", R"({"components": [{"type": "Probe", "jump": "Spacebar"}]})",
     R"(content/templates/Bad.json: /components/0/jump: Probe.jump: no key named "Spacebar")"},
    {"broken object path", R"({"components": [{"type": "Probe", "target": "Body/Gnu"}],
                              "children": [{"name": "Body", "children": [{"name": "Gun"}]}]})",
     R"(content/templates/Bad.json: /components/0/target: Probe.target: no object at "Body/Gnu": "Body" has no child "Gnu" (children: "Gun") (did you mean "Gun"?))"},
    {"reference to an object without that behaviour",
     R"({"components": [{"type": "Probe", "marker": "Plain"}],
                              "children": [{"name": "Plain", "components": [{"type": "Probe"}]}]})",
     R"(content/templates/Bad.json: /components/0/marker: Probe.marker: "Plain" carries no behaviour of the class this field points at (it has: Probe))"},
    {"unknown template in a field", R"({"components": [{"type": "Probe", "spawn": "Nope"}]})",
     R"(content/templates/Bad.json: /components/0/spawn: Probe.spawn: no template "Nope" (looked for content/templates/Nope.json, content/resources/Nope.tmj, content/resources/Nope.json))"},
    {"unknown template to copy", R"({"children": [{"template": "Bulet"}]})",
     R"(content/templates/Bad.json: /children/0/template: no template "Bulet" (looked for content/templates/Bulet.json, content/resources/Bulet.tmj, content/resources/Bulet.json) (did you mean "Bullet"?))"},
    {"template that contains itself", R"({"children": [{"template": "Bad"}]})",
     R"(content/templates/Bad.json: /children/0/template: template "Bad" contains itself (Bad -> Bad))"},
    {"path out of the content folder", R"({"children": [{"template": "../secret"}]})",
     R"(content/templates/Bad.json: /children/0/template: resource names cannot contain "." or ".." parts ("../secret"))"},
    {"misspelt object key", R"({"compnents": []})",
     R"(content/templates/Bad.json: /compnents: "compnents" is not a scene object key (did you mean "components"?))"},
    {"unknown layer", R"({"layer": "Enemys"})",
     R"(content/templates/Bad.json: /layer: no layer named "Enemys" (did you mean "Enemies"?))"},
    {"rotation as a word", R"({"transform": {"rotation": "up"}})",
     R"(content/templates/Bad.json: /transform/rotation: expected a rotation in degrees: a z angle, or Euler angles [x, y, z], got "up")"},
    {"children not a list", R"({"children": {"name": "A"}})",
     R"(content/templates/Bad.json: /children: expected a list of child objects, got an object)"},
    {"unknown sprite", R"({"components": [{"type": "Probe", "sprite": "coin_9"}]})",
     R"(content/templates/Bad.json: /components/0/sprite: Probe.sprite: no sprite named "coin_9")"},
    {"unknown audio clip", R"({"components": [{"type": "Probe", "clip": "shoot"}]})",
     R"(content/templates/Bad.json: /components/0/clip: Probe.clip: no audio clip named "shoot")"},
    {"not an object", R"([1, 2])",
     R"(content/templates/Bad.json: expected a scene object {"name": ..., "components": [...]}, got a list of 2)"},
};

// WithParamInterface is added because ContentFixture already brings in the gtest base class. Each
// row runs with a newly constructed fixture, so files, journal and scene do not carry over from
// one row to the next.
class ErrorTableTest : public ContentFixture, public ::testing::WithParamInterface<BadJson> {};

// Each row is tried twice, first as a template on its own and then inside a scene. The file name
// Bad is fixed by the expected messages, and one row depends on it: a child copied from "Bad"
// makes the template contain itself, reported as "Bad -> Bad".
TEST_P(ErrorTableTest, NamesTheFileThePlaceAndTheFixAndLeavesNothingBehind) {
    const BadJson& bad = GetParam();
    // Present for the row that asks for "Bulet": the expected suggestion "Bullet" needs a template
    // of that name to exist.
    files["templates/Bullet.json"] = R"({"components": [{"type": "Marker"}]})";
    files["templates/Bad.json"] = bad.json;
    // The scene builds a good object before it reaches the broken one.
    files["scenes/Level.json"] = R"({"objects": [{"name": "Keep", "components": [{"type": "Marker"}]},
                                                 {"template": "Bad"}]})";

    const platform::TemplateLoad load = resources->TryLoadTemplate("Bad");
    EXPECT_FALSE(load.Ok());
    // Stops the test here when the list is empty, because calling front() on an empty vector is
    // undefined.
    ASSERT_FALSE(load.errors.empty());
    // Only the first error is compared, so a row may cause further ones. The streamed name tells
    // which row failed.
    EXPECT_EQ(load.errors.front().ToString(), bad.error) << bad.what;

    // The template has already failed to load once by now; building a scene that uses it must
    // still report errors and not pass silently.
    const auto errors = platform::BuildSceneFile(GetScene(), *resources, "Level");
    EXPECT_FALSE(errors.empty()) << bad.what;
    // Checked before any step: Keep was fine by itself, but it must be gone from the scene's finds
    // as soon as the build has failed.
    EXPECT_EQ(LiveObjects(), 0u) << bad.what;
    Step();
    // Counts what the scene still holds after a step, which also catches an object that was hidden
    // from the finds but never released.
    EXPECT_EQ(GetScene().ObjectCount(), 0u) << bad.what;
    // Keep carries a Marker, which would note "Marker 0 created". An empty journal shows that
    // hooks do not run while the rest of the file can still fail.
    EXPECT_TRUE(journal.empty()) << bad.what << ": no hook of a broken build runs";
}

// Makes one test per table row. Unless given a name generator, gtest numbers them, so a row added
// in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Templates, ErrorTableTest, ::testing::ValuesIn(kBadTemplates));

// Gives the single tests the same in-memory engine without a parameter.
class ErrorTest : public ContentFixture {};

TEST_F(ErrorTest, MalformedJsonSaysTheLineAndColumn) {
    // The second line is two spaces, the 12 characters of "components" with its quotes, a colon, a
    // space and "[", which fill columns 1 to 17. The stray "}" is therefore at column 18, as the
    // message must say.
    files["templates/Bad.json"] = "{\n  \"components\": [}\n";
    const platform::TemplateLoad load = resources->TryLoadTemplate("Bad");
    ASSERT_EQ(load.errors.size(), 1u);
    // rfind with position 0 can only match at the start, so a result of 0 means the message begins
    // with this text. The parser's own explanation after it is left open.
    EXPECT_EQ(
        load.errors[0].ToString().rfind(
            "content/templates/Bad.json: malformed JSON: parse error at line 2, column 18: syntax error", 0),
        0u)
        << load.errors[0].ToString();
}

TEST_F(ErrorTest, EveryMistakeOfAFileIsReportedAtOnce) {
    files["templates/Bad.json"] =
        R"({"layer": "Nope", "components": [{"type": "Probe", "count": "x", "speed": "y"}]})";
    // The unknown layer, the word for an integer and the word for a float make three. The loader
    // has to go on after a mistake, both between the object's keys and within one component.
    EXPECT_EQ(resources->TryLoadTemplate("Bad").errors.size(), 3u);
}

TEST_F(ErrorTest, ABrokenTemplateIsLoggedOnceAndGivesNone) {
    files["templates/Bad.json"] = R"({"components": [{"type": "Prob"}]})";
    EXPECT_FALSE(resources->LoadTemplate("Bad"));
    // The repeated call must fail as well, but the count of 1 below shows that it adds no second
    // message to the log.
    EXPECT_FALSE(resources->LoadTemplate("Bad"));
    EXPECT_EQ(log->Count("no behaviour named \"Prob\""), 1);
    // A template with no file takes the same route: an empty result and a line in the log.
    EXPECT_FALSE(resources->LoadTemplate("Missing"));
    EXPECT_TRUE(log->Contains("no template \"Missing\""));
}

TEST_F(ErrorTest, ACopyThatCannotBeBuiltAnyMoreIsRemovedWhole) {
    files["templates/Gun.json"] = R"({"components": [{"type": "Probe", "clip": "shot"}],
                                      "children": [{"name": "Barrel", "components": [{"type": "Marker"}]}]})";
    // Loading succeeds because "shot" is still in the fixture's clips. The child Barrel is there
    // to show that a failed copy takes its children with it.
    TemplateRef gun = resources->LoadTemplate("Gun");
    ASSERT_TRUE(gun);
    clips.erase("shot");  // the audio room dropped the clip after the template was checked
    // Instantiate has to look the clip up again for the new copy, and that lookup now fails. The
    // caller gets a null pointer, so the reason is expected in the log.
    EXPECT_EQ(GetScene().Instantiate(*gun, {0, 0, 0}), nullptr);
    EXPECT_EQ(LiveObjects(), 0u);
    // Neither the Probe on the root nor the Marker on Barrel may have run its creation hook.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log->Contains(
        "content/templates/Gun.json: /components/0/clip: Probe.clip: no audio clip named \"shot\""));
}

// Paths in a scene start at a root object's name. "B/C" fails at its first part, and the message
// lists the roots "A" and "Bee"; "." is refused because a scene can have several roots. The
// messages name scenes/Level.json, the file the test below writes.
const BadJson kBadScenes[] = {
    {"reference to a missing root",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "B/C"}]}, {"name": "Bee"}]})",
     R"(content/scenes/Level.json: /objects/0/components/0/target: Probe.target: no object at "B/C": the scene has no root object "B" (roots: "A", "Bee"))"},
    {"the root of a scene has no single root",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "."}]}]})",
     R"(content/scenes/Level.json: /objects/0/components/0/target: Probe.target: "." names a template's root; in a scene, start the path with a root object's name)"},
    {"unknown scene key", R"({"object": []})",
     R"(content/scenes/Level.json: /object: "object" is not a scene key (did you mean "objects"?))"},
    {"objects not a list", R"({"objects": 3})",
     R"(content/scenes/Level.json: /objects: expected a list of scene objects, got 3)"},
};

// A separate class because a table is bound to a suite by class name; sharing ErrorTableTest would
// run the scene rows through the template test.
class SceneErrorTest : public ContentFixture, public ::testing::WithParamInterface<BadJson> {};

// In the first row both objects are well formed and only A's reference is wrong, yet Bee must be
// gone too: a scene is built whole or not at all.
TEST_P(SceneErrorTest, NamesThePlaceAndLeavesTheSceneEmpty) {
    const BadJson& bad = GetParam();
    files["scenes/Level.json"] = bad.json;
    const auto errors = platform::BuildSceneFile(GetScene(), *resources, "Level");
    ASSERT_FALSE(errors.empty()) << bad.what;
    EXPECT_EQ(errors.front().ToString(), bad.error) << bad.what;
    EXPECT_EQ(LiveObjects(), 0u) << bad.what;
    EXPECT_TRUE(journal.empty()) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneErrorTest, ::testing::ValuesIn(kBadScenes));

// CheckName returns the reason for a refusal, or an empty string when the name is accepted. It is
// called without an object, so no fixture is needed.
TEST(ResourceNameTest, NamesThatCouldLeaveTheContentFolderAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"../secret", "resource names cannot contain \".\" or \"..\" parts"},
        {"LevelMap/../../etc/passwd", "resource names cannot contain \".\" or \"..\" parts"},
        {"./HealthBar", "resource names cannot contain \".\" or \"..\" parts"},
        {"/etc/passwd", "resource names are relative to the content folder: no leading '/'"},
        {"C:/Windows/win", "resource names cannot hold drive letters or addresses (':')"},
        {"http://host/x", "resource names cannot hold drive letters or addresses (':')"},
        {"LevelMap\\Level", "resource names use '/' between folders, not '\\'"},
        {"LevelMap//Level", "the resource name has an empty part (\"//\" or a trailing '/')"},
        {"LevelMap/", "the resource name has an empty part (\"//\" or a trailing '/')"},
        {"", "the resource name is empty"},
        {"bad\nname", "the resource name contains a control character"},
    };
    for (const auto& [name, why] : cases)
        EXPECT_EQ(platform::Resources::CheckName(name), why) << name;
    // The length 3 is given explicitly because a plain C string would end at the zero byte, and
    // only "a" would be checked.
    EXPECT_EQ(platform::Resources::CheckName(std::string_view("a\0b", 3)),
              "the resource name contains a control character");
    // Spaces and single slashes between parts are allowed; the empty result means accepted.
    EXPECT_EQ(platform::Resources::CheckName("LevelMap/Final Level/Level Map 12"), "");
}

TEST_F(ErrorTest, ARefusedNameReadsNoFile) {
    std::vector<std::string> asked;
    // A second Resources on the same engine, whose reader records each path it is asked for and
    // finds nothing. The fixture's own loader is not used in this test.
    platform::Resources spy(engine, "content", [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return std::nullopt;
    });
    const platform::TemplateLoad load = spy.TryLoadTemplate("../../etc/passwd");
    EXPECT_FALSE(load.Ok());
    ASSERT_EQ(load.errors.size(), 1u);
    // The message starts with the content folder alone, because a refused name is never turned
    // into a file path.
    EXPECT_EQ(load.errors[0].ToString(),
              "content: resource names cannot contain \".\" or \"..\" parts (\"../../etc/passwd\")");
    // The reader would have failed for any path, so a failed load proves little by itself; the
    // empty list shows that the name was refused before anything was read.
    EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace content_test
