// The hero's controller as the hero's behaviours drive it: the parameters they set, the combo's
// events, and the frames it shows existing in the hero's atlas.
#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "anim_test_support.h"

namespace platform::testing {
namespace {

// The length of every advance in these tests, so tick counts convert to seconds by dividing by 60.
constexpr float kTick = 1.0f / 60.0f;

std::string ContentDir() {
    const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
    // A variable that is set but empty counts as unset, and the folder fixed at build time is
    // used. The result is a string of its own, independent of the environment's buffer.
    return dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
}

/// Stands in for MeleeAttack: ComboEnd resets the combo parameter, as the real one does.
class MeleeStandIn final : public AnimEventSink {
public:
    explicit MeleeStandIn(Animator& a) : m_a(a) {}
    std::vector<std::string> fired;
    void OnAnimEvent(const AnimEvent& e) override {
        fired.push_back(EventText(e));
        // Changes the parameter from within the advance that fired the event. If it stayed at 1,
        // idle would start the first swing again.
        if (e.operation == "ComboEnd") m_a.SetInt("combo_", 0);
    }

private:
    Animator& m_a;
};

class HeroController : public ::testing::Test {
protected:
    HeroController() {
        AnimLoadResult r = LoadAnimatorControllerFile(ContentDir(), "hero");
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here. The tests therefore check the controller themselves before using it.
        EXPECT_TRUE(r.Ok()) << r.ErrorText();
        controller = r.controller;
        hero.SetController(controller);
        log.AddSink(capture);
        hero.SetLog(&log, "Player");
    }
    void Ticks(int n) { Advance(hero, melee, kTick, n); }
    /// Ticks until the state changes (at most `limit`); returns how many it took.
    int TicksUntilLeaving(int limit = 600) {
        // A copy of the name, to compare with after each advance. A state that restarts itself
        // keeps its name and so does not count as left.
        const std::string from = hero.CurrentStateName();
        for (int i = 1; i <= limit; ++i) {
            hero.Advance(kTick, melee);
            if (hero.CurrentStateName() != from) return i;
        }
        // The limit was reached without a change. No real count can be -1, since counting starts
        // at 1.
        return -1;
    }

    AnimControllerRef controller;
    Animator hero;
    // Declared after hero because it is initialised with a reference to it.
    MeleeStandIn melee{hero};
    Log log;
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
};

TEST_F(HeroController, HasEveryParameterTheHeroSetsWithItsType) {
    ASSERT_TRUE(controller);
    const std::pair<const char*, AnimParamType> expected[] = {
        {"speed", AnimParamType::Float},     {"height_speed", AnimParamType::Float},
        {"isGrounded", AnimParamType::Bool}, {"isWall", AnimParamType::Bool},
        {"isDogging", AnimParamType::Bool},  {"isDoggingSkill", AnimParamType::Bool},
        {"combo_", AnimParamType::Int},      {"doubleJump", AnimParamType::Trigger},
        {"sitDown", AnimParamType::Trigger}, {"hurt", AnimParamType::Trigger},
        {"dead", AnimParamType::Trigger},    {"finish", AnimParamType::Trigger},
        {"reset", AnimParamType::Trigger},   {"range_attack", AnimParamType::Trigger},
    };
    for (const auto& [name, type] : expected) {
        SCOPED_TRACE(name);
        const int i = controller->FindParameter(name);
        // Must be fatal: a missing parameter gives a negative index, which the cast below would
        // turn into a huge one.
        ASSERT_GE(i, 0);
        EXPECT_EQ(controller->parameters[static_cast<std::size_t>(i)].type, type);
    }
    EXPECT_TRUE(hero.IsInState("idle"));
}

TEST_F(HeroController, MovementPicksTheMatchingState) {
    ASSERT_TRUE(controller);
    struct Step {
        float speed, heightSpeed;
        bool grounded, wall;
        const char* state;
    };
    // The rows build on each other, each starting from the state the row before it reached. They
    // cover a run, a jump, the fall, a wall slide, a second fall and the landing.
    const Step steps[] = {
        {5, 0, true, false, "run"},         {5, 8, false, false, "jump_up"}, {5, -2, false, false, "fall"},
        {0, -1, false, true, "wall_slide"}, {0, -3, false, false, "fall"},   {0, 0, true, false, "idle"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        hero.SetFloat("speed", s.speed);
        hero.SetFloat("height_speed", s.heightSpeed);
        hero.SetBool("isGrounded", s.grounded);
        hero.SetBool("isWall", s.wall);
        // An advance takes one transition at most, so two ticks leave room for one state in
        // between.
        Ticks(2);
        EXPECT_EQ(hero.CurrentStateName(), s.state);
    }
    // Also shows that all four names set above exist with the type they are set as.
    EXPECT_EQ(capture->CountLevel(LogLevel::Warning), 0);
}

TEST_F(HeroController, OnePressSwingsOnceAndEndsTheCombo) {
    ASSERT_TRUE(controller);
    hero.SetInt("combo_", 1);
    Ticks(1);
    EXPECT_TRUE(hero.IsInState("attack1"));
    // The tick that entered attack1 is not counted. 3 / 12 = 0.25 s, which is 15 ticks.
    const int ticks = TicksUntilLeaving();
    EXPECT_EQ(hero.CurrentStateName(), "idle");
    EXPECT_EQ(ticks, 15) << "three frames at 12 fps";
    EXPECT_EQ(melee.fired, (std::vector<std::string>{"PlaySoundAttack(1)", "Check4Hit", "ComboEnd"}));
    // One second is four times the length of the swing, enough for an unwanted repeat to appear.
    Ticks(60);
    EXPECT_TRUE(hero.IsInState("idle")) << "ComboEnd cleared combo_, so the swing does not repeat";
}

TEST_F(HeroController, ASecondPressChainsIntoTheSecondSwing) {
    ASSERT_TRUE(controller);
    hero.SetInt("combo_", 1);
    // One tick enters attack1 and four more bring it to about 0.067 s, so the second press comes
    // while the first swing is still playing.
    Ticks(5);
    hero.SetInt("combo_", 2);
    Ticks(60);
    EXPECT_TRUE(hero.IsInState("idle"));
    // ComboEnd appears only after the second swing. Had the first one fired it too, combo_ would
    // have gone back to 0 in the middle of the chain.
    EXPECT_EQ(melee.fired, (std::vector<std::string>{"PlaySoundAttack(1)", "Check4Hit", "PlaySoundAttack(2)",
                                                     "Check4Hit", "ComboEnd"}));
}

TEST_F(HeroController, DeathHoldsUntilTheRespawnReset) {
    ASSERT_TRUE(controller);
    hero.SetTrigger("dead");
    Ticks(1);
    EXPECT_TRUE(hero.IsInState("dead"));
    // Inputs that belong to other actions are set on purpose, to show that none of them leads out
    // of dead.
    hero.SetTrigger("range_attack");
    hero.SetTrigger("finish");
    hero.SetBool("isDogging", true);
    Ticks(120);
    EXPECT_TRUE(hero.IsInState("dead"));
    EXPECT_EQ(hero.CurrentFrame(), "hero_dead_0");
    // Triggers that no transition has taken stay set, so they are cleared here and the move to
    // idle can only come from "reset".
    hero.SetBool("isDogging", false);
    hero.ResetTrigger("range_attack");
    hero.ResetTrigger("finish");
    hero.SetTrigger("reset");
    Ticks(1);
    EXPECT_TRUE(hero.IsInState("idle"));
}

TEST_F(HeroController, AHardLandingStaggersForAboutOneSecond) {
    ASSERT_TRUE(controller);
    hero.SetTrigger("sitDown");
    Ticks(1);
    ASSERT_TRUE(hero.IsInState("stagger"));
    // Measures stagger alone. The time in sit_down is added below, and the two clips together make
    // up the second.
    int ticks = TicksUntilLeaving();
    EXPECT_TRUE(hero.IsInState("sit_down"));
    ticks += TicksUntilLeaving();
    EXPECT_TRUE(hero.IsInState("idle"));
    // The tick that entered stagger is not counted, and one tick either way is allowed.
    EXPECT_NEAR(ticks, 60, 1) << "Player.fd_timeIdle defaults to 1 s";
}

TEST_F(HeroController, EveryFrameItShowsIsInTheHeroAtlas) {
    ASSERT_TRUE(controller);
    const std::string atlasPath = ContentDir() + "/art/" + controller->atlas + ".json";
    std::ifstream in(atlasPath);
    if (!in) GTEST_SKIP() << atlasPath << " is not there yet";
    // Exceptions are switched off, so malformed JSON gives a discarded value that the next check
    // reports as a failure.
    const nlohmann::json atlas = nlohmann::json::parse(in, nullptr, false);
    // The order matters: the const subscript may only be used once the key is known to exist.
    ASSERT_TRUE(atlas.is_object() && atlas.contains("frames") && atlas["frames"].is_object()) << atlasPath;
    // The transparent comparator lets count() below take a string_view, which does not convert to
    // std::string implicitly.
    std::set<std::string, std::less<>> frames;
    for (const auto& [name, value] : atlas["frames"].items())
        frames.insert(name);
    const auto missing = CheckFrames(*controller, [&](std::string_view f) { return frames.count(f) > 0; });
    // Each missing frame is a failure of its own and does not stop the loop, so one run lists them
    // all.
    for (const AnimLoadError& e : missing)
        ADD_FAILURE() << e.ToString();
}

}  // namespace
}  // namespace platform::testing
