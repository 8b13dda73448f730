// Controller files: what a good one gives, and the error a designer sees for each kind of mistake.
#include <cstdlib>
#include <fstream>

#include "anim_test_support.h"
#include "support/engine_fixture.h"

namespace platform::testing {
namespace {

// The ASSERT size checks on parameters, states and events stand before the indexing that relies on
// them: a failed ASSERT leaves the test, while a failed EXPECT would run on and read past the end.
TEST(LoadController, ReadsParametersStatesClipsEventsAndTransitions) {
    AnimControllerRef c = ParseOrFail(kTestController);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "test");
    ASSERT_EQ(c->parameters.size(), 5u);
    EXPECT_EQ(c->parameters[2].type, AnimParamType::Bool);
    EXPECT_TRUE(c->parameters[2].defaultBool);
    ASSERT_EQ(c->states.size(), 4u);
    const AnimState& idle = c->states[0];
    EXPECT_EQ(idle.clip.frames.size(), 4u);
    ASSERT_EQ(idle.clip.events.size(), 4u);
    // Sorted by time; normalised times become seconds.
    EXPECT_EQ(idle.clip.events[0].operation, "Start");
    EXPECT_FLOAT_EQ(idle.clip.events[3].time, 1.0f);
    // std::get throws when the variant holds another kind, so this checks that the argument was
    // read as an int as well as that it is 1.
    EXPECT_EQ(std::get<int>(idle.clip.events[1].arg), 1);
    EXPECT_EQ(c->states[1].clip.name, "run_cycle");
    EXPECT_TRUE(c->states[1].clip.loop) << "clips loop unless they say otherwise";
    EXPECT_TRUE(c->states[1].transitions[0].hasExitTime);
    // Look-ups give an index into the controller's own vectors: 3 is the last of the four states,
    // 4 the last of the five parameters. An unknown name gives -1, so test the result before
    // indexing with it.
    EXPECT_EQ(c->FindState("hurt"), 3);
    EXPECT_EQ(c->FindParameter("hit"), 4);
    EXPECT_EQ(c->FindParameter("nope"), -1);
    EXPECT_TRUE(c->anyState[0].toSelf);
}

// All four events share time 0, so reading them back as e[0] to e[3] also relies on the sort by
// time leaving equal times in file order.
TEST(LoadController, EventArgumentsKeepTheirKind) {
    AnimControllerRef c = ParseOrFail(R"({
      "states": [{"name": "s", "clip": {"frames": ["f"], "events": [
        {"time": 0, "op": "None"}, {"time": 0, "op": "Int", "arg": 2},
        {"time": 0, "op": "Float", "arg": 2.0}, {"time": 0, "op": "Text", "arg": "two"}]}}],
      "entry": "s"})");
    ASSERT_TRUE(c);
    const auto& e = c->states[0].clip.events;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(e[0].arg));
    EXPECT_EQ(std::get<int>(e[1].arg), 2);
    // The 2.0 in the JSON equals a whole number but must stay a float, while the plain 2 of the
    // event before it becomes an int. The way the number is written decides the kind.
    EXPECT_FLOAT_EQ(std::get<float>(e[2].arg), 2.0f);
    EXPECT_EQ(std::get<std::string>(e[3].arg), "two");
}

// A state that is fine on its own, for the cases below to build on.
std::string With(std::string_view states, std::string_view rest = R"("entry": "idle")",
                 std::string_view parameters = R"([{"name": "speed", "type": "float"},
                     {"name": "combo", "type": "int"}, {"name": "on", "type": "bool"},
                     {"name": "go", "type": "trigger"}])") {
    // The parts are pasted in as raw JSON text, so a case can pass broken values, or several
    // top-level keys through rest. Passing another rest replaces the default entry key, which must
    // then be written again if the case needs it.
    return std::string("{\"parameters\": ") + std::string(parameters) + ", \"states\": [" +
           std::string(states) + "], " + std::string(rest) + "}";
}
constexpr std::string_view kIdle = R"({"name": "idle", "clip": {"frames": ["i0"], "fps": 4}})";

// Puts the given object at /states/0/transitions/0, the pointer that the cases built on it expect.
std::string IdleWith(std::string_view transition) {
    return std::string(R"({"name": "idle", "clip": {"frames": ["i0"]}, "transitions": [)") +
           std::string(transition) + "]}";
}

// A case passes when its expected text occurs anywhere in the joined errors, so one document may
// raise several mistakes. The document with "start" in place of "entry" is listed twice for this
// reason: once for the unknown key, once for the missing entry.
TEST(LoadController, EveryMistakeNamesTheFileAndTheJsonPointer) {
    struct Case {
        std::string json;
        std::string expected;  // must appear in the error text
    };
    // Begins with a comma so that it can follow kIdle inside the list. It then sits at /states/1,
    // which puts the land state after it at /states/2.
    const std::string jump = R"(, {"name": "jump", "clip": {"frames": ["j0"]}})";
    // Some expected values are worked out: {"states": [ is 12 characters long, so the parser fails
    // at column 13; an event at 0.3 s lies past the end of one frame at 4 fps, which lasts 0.25 s.
    // A "did you mean" hint needs a near name among those defined: "jmup" finds "jump", while
    // "Jmup" is tried against a controller whose only state is idle.
    const Case cases[] = {
        {R"({"states": [)", "content/anim/bad.json: not valid JSON: parse error at line 1, column 13"},
        {"[1, 2]", "content/anim/bad.json: an animation controller must be a JSON object, found an array"},
        {With(IdleWith(R"({"to": "Jmup", "conditions": [{"param": "go"}]})")),
         "/states/0/transitions/0/to: unknown state \"Jmup\""},
        {With(
             std::string(kIdle) + jump +
             R"(, {"name": "land", "clip": {"frames": ["l0"]}, "transitions": [{"to": "jmup", "exitTime": 1}]})"),
         "/states/2/transitions/0/to: unknown state \"jmup\" (did you mean \"jump\"?)"},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "sped", "op": "greater", "value": 1}]})")),
         "/states/0/transitions/0/conditions/0/param: unknown parameter \"sped\" (did you mean \"speed\"?)"},
        {With(std::string(kIdle) + ", " + std::string(kIdle)),
         "/states/1/name: state \"idle\" is already defined at /states/0"},
        {With(kIdle, R"("entry": "idle")",
              R"([{"name": "a", "type": "float"}, {"name": "a", "type": "int"}])"),
         "/parameters/1/name: parameter \"a\" is already defined at /parameters/0"},
        {With(kIdle, R"("entry": "idle")", R"([{"name": "a", "type": "double"}])"),
         "/parameters/0/type: unknown type \"double\""},
        {With(kIdle, R"("entry": "idle")", R"([{"name": "t", "type": "trigger", "default": true}])"),
         "/parameters/0/default: a trigger has no default"},
        {With(kIdle, R"("entry": "idle")", R"([{"name": "n", "type": "int", "default": 1.5}])"),
         "/parameters/0/default: expected a whole number"},
        {With(R"({"name": "idle", "clip": {"fps": 4}})"), "/states/0/clip/frames: missing"},
        {With(R"({"name": "idle", "clip": {"frames": []}})"),
         "/states/0/clip/frames: expected a non-empty list"},
        {With(R"({"name": "idle", "clip": {"frames": ["a", 3]}})"),
         "/states/0/clip/frames/1: expected a sprite frame name"},
        {With(R"({"name": "idle", "clip": {"frames": ["a"], "fps": 0}})"),
         "/states/0/clip/fps: frames per second must be above 0"},
        {With(R"({"name": "idle", "clip": {"frames": ["a"], "fsp": 4}})"),
         "/states/0/clip/fsp: unknown key (did you mean \"fps\"?)"},
        {With(
             R"({"name": "idle", "clip": {"frames": ["a"], "fps": 4, "events": [{"time": 0.3, "op": "X"}]}})"),
         "/states/0/clip/events/0/time: is past the clip's end"},
        {With(
             R"({"name": "idle", "clip": {"frames": ["a"], "events": [{"time": 0, "normalizedTime": 0, "op": "X"}]}})"),
         "/states/0/clip/events/0/normalizedTime: give either"},
        {With(R"({"name": "idle", "clip": {"frames": ["a"], "events": [{"op": "X"}]}})"),
         "/states/0/clip/events/0: missing \"time\""},
        {With(
             R"({"name": "idle", "clip": {"frames": ["a"], "events": [{"time": 0, "op": "X", "arg": true}]}})"),
         "/states/0/clip/events/0/arg: expected an int, a number or a string, found true"},
        {With(R"({"name": "idle", "clip": {"frames": ["a"], "events": [{"time": 0, "op": ""}]}})"),
         "/states/0/clip/events/0/op: must name an operation"},
        {With(
             R"({"name": "idle", "clip": {"frames": ["a"]}}, {"name": "b", "clip": {"name": "idle", "frames": ["b"]}})"),
         "/states/1/clip/name: clip \"idle\" is already defined at /states/0/clip"},
        {With(R"({"name": "idle", "speed": -1, "clip": {"frames": ["a"]}})"),
         "/states/0/speed: must not be negative"},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "speed", "op": "equals", "value": 1}]})")),
         "/states/0/transitions/0/conditions/0/op: \"equals\" does not apply to the float parameter "
         "\"speed\"; use \"greater\" or \"less\""},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "speed", "op": "greater"}]})")),
         "/states/0/transitions/0/conditions/0/value: missing"},
        {With(
             IdleWith(R"({"to": "idle", "conditions": [{"param": "combo", "op": "equals", "value": 1.5}]})")),
         "/states/0/transitions/0/conditions/0/value: expected a whole number"},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "combo", "value": 1}]})")),
         "/states/0/transitions/0/conditions/0/op: missing; the int parameter \"combo\" takes"},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "on", "value": true}]})")),
         "/states/0/transitions/0/conditions/0/value: the bool parameter \"on\" takes no value"},
        {With(IdleWith(R"({"to": "idle", "conditions": [{"param": "go", "op": "true"}]})")),
         "/states/0/transitions/0/conditions/0/op: \"true\" does not apply to the trigger parameter \"go\""},
        {With(IdleWith(R"({"to": "idle"})")),
         "/states/0/transitions/0: a transition needs a condition or an exitTime"},
        {With(IdleWith(R"({"to": "idle", "toSelf": true, "exitTime": 1})")),
         "/states/0/transitions/0/toSelf: only any-state transitions take"},
        {With(
             R"({"name": "once", "clip": {"frames": ["o"], "loop": false}, "transitions": [{"to": "once", "exitTime": 1.5}]})",
             R"("entry": "once")"),
         "/states/0/transitions/0/exitTime: the clip of state \"once\" does not loop"},
        {With(
             kIdle,
             R"("entry": "idle", "anyState": [{"to": "idle", "notFrom": ["dead"], "conditions": [{"param": "go"}]}])"),
         "/anyState/0/notFrom/0: unknown state \"dead\""},
        {With(kIdle, R"("entry": "idel")"), "/entry: unknown state \"idel\" (did you mean \"idle\"?)"},
        {With(kIdle, R"("start": "idle")"), "/start: unknown key"},
        {With(kIdle, R"("start": "idle")"), "/entry: missing"},
        {R"({"states": [], "entry": "x"})", "/states: expected a non-empty list of states"},
        {R"({"entry": "x"})", "/states: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const AnimLoadResult r = ParseAnimatorController(c.json, "content/anim/bad.json", "bad");
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.ErrorText().find(c.expected), std::string::npos) << r.ErrorText();
        // Most expected texts start at the pointer and leave the file out, so the file is checked
        // here, on each error found and not just on the one the case looks for.
        for (const AnimLoadError& e : r.errors)
            EXPECT_EQ(e.file, "content/anim/bad.json");
    }
}

TEST(LoadController, ErrorsAreBoundedForAHugeBrokenFile) {
    std::string states;
    // Names run from s0 to s499 without repeats and the entry s0 exists; the mistake is the empty
    // clip, which leaves all 500 states without frames.
    for (int i = 0; i < 500; ++i)
        states += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "clip": {}})";
    const AnimLoadResult r = ParseAnimatorController("{\"states\": [" + states + "], \"entry\": \"s0\"}",
                                                     "content/anim/big.json", "big");
    EXPECT_FALSE(r.Ok());
    // The closing note counts towards the limit: the list holds exactly kMaxErrors entries, and
    // the last of them is the one that says there are more errors.
    EXPECT_EQ(r.errors.size(), AnimLoadResult::kMaxErrors);
    EXPECT_NE(r.errors.back().message.find("more errors"), std::string::npos);
}

TEST(LoadController, NamesCannotLeaveTheAnimFolder) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Subfolders, spaces and dots within a name are allowed. Refused are the empty name, a leading
    // or trailing slash, an empty segment as in "a//b", a segment that is "." or "..", and the
    // names with a backslash.
    const Case cases[] = {
        {"hero", true},         {"enemies/bat", true}, {"boss 1.v2", true},    {"", false},
        {"../secrets", false},  {"a/../../b", false},  {"/etc/passwd", false}, {"a//b", false},
        {"C:\\windows", false}, {"a\\b", false},       {"hero/", false},       {"./hero", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidControllerName(c.name), c.ok);
    }
    // Kept out of the table because a const char* would end at the zero byte and test only "he".
    // The explicit length of 5 carries the zero byte into the check.
    EXPECT_FALSE(IsValidControllerName(std::string_view("he\0ro", 5)));
    // The loader has to apply the name rule itself. The text looked for is the refusal, not the
    // "cannot read the file" of a path that is merely absent.
    const AnimLoadResult r = LoadAnimatorControllerFile("content", "../../etc/passwd");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.ErrorText().find("refusing the controller name"), std::string::npos);
}

TEST(LoadController, ReadsAFileAndReportsAMissingOne) {
    TempFolder dir;
    // An ofstream does not create folders, so both levels must exist before the file is opened.
    std::filesystem::create_directories(dir.Path() / "anim" / "enemies");
    // The unnamed stream closes at the end of this statement, which flushes the text to disk
    // before the loader opens the file.
    std::ofstream(dir.Path() / "anim" / "enemies" / "bat.json") << kTestController;
    const std::string root = dir.Path().string();
    const AnimLoadResult ok = LoadAnimatorControllerFile(root, "enemies/bat");
    ASSERT_TRUE(ok.Ok()) << ok.ErrorText();
    // ParseOrFail names the same JSON text "test", so the name comes from the path asked for,
    // subfolder included, and not from the content.
    EXPECT_EQ(ok.controller->name, "enemies/bat");
    EXPECT_EQ(ok.controller->file, root + "/anim/enemies/bat.json");

    const AnimLoadResult missing = LoadAnimatorControllerFile(root, "enemies/rat");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.ErrorText().find(root + "/anim/enemies/rat.json: cannot read the file"),
              std::string::npos);
}

TEST(LoadController, CheckFramesPointsAtEachMissingFrame) {
    AnimControllerRef c = ParseOrFail(kTestController);
    // The callback answers whether a frame exists, and denies these two. Errors follow the order
    // of the states, so idle_3 in state 0 comes before run_1 in state 1, whatever order the
    // callback names them in.
    const auto errors = CheckFrames(*c, [](std::string_view f) { return f != "run_1" && f != "idle_3"; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "content/anim/test.json: /states/0/clip/frames/3: no frame \"idle_3\"");
    EXPECT_EQ(errors[1].pointer, "/states/1/clip/frames/1");
}

}  // namespace
}  // namespace platform::testing
