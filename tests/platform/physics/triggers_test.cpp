/*
 * Moves and drops boxes through the physics simulation and checks which trigger and collision
 * hooks fire, how often and in what order. Objects given a log write entries such as "zone.begin
 * mover" into one journal shared by the whole test, and the checks count those strings after some
 * ticks. Counts are totals since the journal was last emptied, so a second begin shows up as 2. A
 * tick is 1/60 s while a physics step is 0.02 s, so ticks and persist entries do not match one to
 * one.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace platform::testing {
namespace {

using Journal = std::vector<std::string>;

// Checks one whole overlap as a single side heard it. Tests call it once for each side that has a
// log, swapping the names, because both partners must hear the same story.
class Triggers : public PhysicsFixture {
protected:
    // Every entry of `who` in the journal: begin first, end last (if any), persists between.
    void ExpectEpisode(const std::string& who, const std::string& other, bool ended) {
        Journal mine;
        // An entry belongs to the pair if it starts with the name and a dot and ends with the
        // partner's name. The size test comes first because the sizes are unsigned: without it a
        // short entry would make the subtraction wrap round.
        for (const auto& e : journal) {
            if (e.rfind(who + ".", 0) == 0 && e.size() > other.size() &&
                e.compare(e.size() - other.size(), other.size(), other) == 0)
                mine.push_back(e);
        }
        // Stops here on an empty list, since front() and back() below need an element. The
        // assertion leaves this helper alone; the calling test carries on.
        ASSERT_GE(mine.size(), 2u) << who;
        EXPECT_EQ(mine.front(), who + ".begin " + other);
        EXPECT_EQ(Count(who + ".begin " + other), 1);
        EXPECT_EQ(Count(who + ".end " + other), ended ? 1 : 0);
        if (ended) {
            EXPECT_EQ(mine.back(), who + ".end " + other);
        }
        // Whatever is left after the one begin and the possible end must be persists. With 27
        // entries and an end, 27 - 1 - 1 = 25 are expected, so a stray event of another kind
        // between the two also fails.
        EXPECT_EQ(Count(who + ".persist " + other), static_cast<int>(mine.size()) - 1 - (ended ? 1 : 0));
    }
};

TEST_F(Triggers, KinematicBoxMovedByCodeThroughAStaticTriggerBeginsAndEndsOnce) {
    SceneObject& zone = BoxObject("zone", {5, 0}, {2, 2}, true);
    Log(zone);
    SceneObject& mover = BoxObject("mover", {0, 0}, {1, 1});
    Body(mover, BodyType::Kinematic);
    Log(mover);
    // 101 ticks at 0.1 a tick carry the mover from x = 0 to 10, well clear of the zone at both
    // ends. The zone spans 4 to 6 and the mover reaches 0.5 to each side. The persist count
    // expected below is 25 by integer division, give or take 2.
    for (int i = 0; i <= 100; ++i) {
        mover.GetTransform().SetPosition({i * 0.1f, 0, 0});
        Step();
    }
    ExpectEpisode("mover", "zone", true);
    ExpectEpisode("zone", "mover", true);
    // Overlap (touching included) from x = 3.5 to 6.5: 31 ticks of 1/60 s, one step per 0.02 s.
    EXPECT_NEAR(Count("zone.persist mover"), 31 * 50 / 60, 2);
}

TEST_F(Triggers, DynamicBodyFallingThroughAStaticTriggerBeginsAndEndsOnceThenLands) {
    BoxObject("ground", {0, -0.5f}, {20, 1});
    SceneObject& zone = BoxObject("zone", {0, 3}, {4, 2}, true);
    Log(zone);
    SceneObject& crate = BoxObject("crate", {0, 8}, {1, 1});
    Body(crate, BodyType::Dynamic);
    ContactLog& crateLog = Log(crate);
    // The zone spans y = 2 to 4 and the landed crate reaches up to y = 1, so the end has to come
    // before the landing.
    StepSeconds(3);
    ExpectEpisode("crate", "zone", true);
    ExpectEpisode("zone", "crate", true);
    EXPECT_EQ(Count("crate.collide ground"), 1);
    // The ground's top is at -0.5 + 0.5 = 0, and half the crate's height puts its centre at 0.5.
    EXPECT_NEAR(Position(crate).y, 0.5f, 0.02f);
    // The landing as the crate saw it: pushed up by the ground, which came at it from below.
    EXPECT_NEAR(crateLog.lastCollision.normal.y, 1.0f, 1e-4f);
    EXPECT_GT(crateLog.lastCollision.relativeVelocity.y, 5.0f);
    EXPECT_EQ(crateLog.lastCollision.ownCollider, crate.GetComponent<Collider>());
    EXPECT_GE(crateLog.lastCollision.pointCount, 1);
}

// A shot is a trigger moved by code, kept out of Box2D's broad phase: it still meets what it
// flies through, and a trigger turned solid is met by Box2D's own contacts from then on.
TEST_F(Triggers, AShotMovedByCodeMeetsWhatItPassesAndATriggerTurnedSolidCollides) {
    SceneObject& hero = BoxObject("hero", {5, 0}, {1, 1});
    Body(hero, BodyType::Kinematic);
    Log(hero);
    // The shot has no rigid body of its own; the hero's kinematic body is what lets this pair
    // report.
    SceneObject& shot = BoxObject("shot", {0, 0}, {0.4f, 0.3f}, true);
    Log(shot);
    for (int i = 0; i <= 100; ++i) {
        shot.GetTransform().SetPosition({i * 0.1f, 0, 0});
        Step();
    }
    ExpectEpisode("hero", "shot", true);
    ExpectEpisode("shot", "hero", true);

    // A falling crate passes the trigger shelf, lands on it once it is solid, falls again once
    // it is a trigger again.
    SceneObject& shelf = BoxObject("shelf", {20, 0}, {4, 0.5f}, true);
    SceneObject& crate = BoxObject("crate", {20, 2}, {1, 1});
    Body(crate, BodyType::Dynamic);
    Log(crate);
    Collider& shelfBox = *shelf.GetComponent<Collider>();
    StepSeconds(0.2f);
    // The crate's centre above 1.0 means its bottom is above 0.5, still over the shelf's top at
    // 0.25. The shelf must turn solid before the crate reaches it, or the landing would start from
    // an overlap.
    ASSERT_GT(Position(crate).y, 1.0f);
    shelfBox.SetTrigger(false);
    StepSeconds(1.5f);
    EXPECT_EQ(Count("crate.collide shelf"), 1);
    // Shelf top 0.25 plus half the crate's height, 0.5, gives 0.75.
    EXPECT_NEAR(Position(crate).y, 0.75f, 0.02f) << "resting on the shelf";
    shelfBox.SetTrigger(true);
    StepSeconds(0.5f);
    EXPECT_LT(Position(crate).y, 0.0f) << "through the shelf again";
    // The crate had not reached the shelf during its first spell as a trigger, so the single begin
    // comes from the second one.
    EXPECT_EQ(Count("crate.begin shelf"), 1);
}

TEST_F(Triggers, BodyRestingInsideATriggerPersistsEveryStep) {
    BoxObject("ground", {0, -0.5f}, {20, 1});
    SceneObject& zone = BoxObject("zone", {0, 1}, {4, 2}, true);
    Log(zone);
    // The crate spans y = 0.5 to 1.5 and the zone 0 to 2, so they overlap from the start, and they
    // still do after the crate drops onto the ground at y = 0.
    SceneObject& crate = BoxObject("crate", {0, 1}, {1, 1});
    Body(crate, BodyType::Dynamic);
    Step(60);  // 1 s: 50 physics steps
    EXPECT_EQ(Count("zone.begin crate"), 1);
    // One persist for each of the 50 steps, on top of the begin: the begin does not take the place
    // of a persist.
    EXPECT_EQ(Count("zone.persist crate"), 50);
    EXPECT_EQ(Count("zone.end crate"), 0);
}

// Which overlapping pairs report trigger events: at least one trigger, at least one rigid body.
TEST_F(Triggers, PairsNeedATriggerAndARigidBodyOnAtLeastOneSide) {
    struct Side {
        bool trigger;
        // Empty means no rigid body at all, which differs from a body of type Static: the table
        // expects a static-typed body to make a pair report, and a bare collider not to.
        std::optional<BodyType> body;
        // Puts the rigid body on a parent object, so the collider has to find it up the hierarchy.
        bool childOfKinematic = false;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool reports;
    };
    const Case cases[] = {
        {"static trigger, static solid", {true, {}}, {false, {}}, false},
        {"static trigger, static trigger", {true, {}}, {true, {}}, false},
        {"kinematic solid, static trigger", {false, BodyType::Kinematic}, {true, {}}, true},
        {"kinematic trigger, static solid", {true, BodyType::Kinematic}, {false, {}}, true},
        {"kinematic trigger, kinematic solid",
         {true, BodyType::Kinematic},
         {false, BodyType::Kinematic},
         true},
        {"static-typed rigid body trigger, static solid", {true, BodyType::Static}, {false, {}}, true},
        {"trigger under a kinematic parent, static trigger", {true, {}, true}, {true, {}}, true},
        {"dynamic solid, static solid", {false, BodyType::Dynamic}, {false, {}}, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Objects of earlier cases stay in the scene and may go on logging, so the journal is
        // emptied and each pair stands 10 units from the last, far more than the boxes' width of
        // 1. The index goes up before the names are made: the first pair is a1 and b1 at x = 0.
        journal.clear();
        const float x = 10.0f * static_cast<float>(index++);
        auto make = [&](const Side& side, const std::string& name) -> SceneObject& {
            SceneObject* parent = nullptr;
            if (side.childOfKinematic) {
                parent = &Object(name + "-parent", {x, 0});
                Body(*parent, BodyType::Kinematic).gravityScale = 0;
            }
            SceneObject& o = GetScene().CreateObject(name, parent);
            // Set after parenting, so a child box also ends up at x rather than offset from its
            // parent.
            o.GetTransform().SetPosition({x, 0, 0});
            Box(o, {1, 1}, side.trigger);
            // Without gravity the dynamic box stays on its partner instead of falling away during
            // the steps.
            if (side.body) Body(o, *side.body).gravityScale = 0;
            Log(o);
            return o;
        };
        SceneObject& a = make(c.a, "a" + std::to_string(index));
        SceneObject& b = make(c.b, "b" + std::to_string(index));
        // Three ticks are 0.05 s, enough for two physics steps.
        Step(3);
        EXPECT_EQ(Count(a.Name() + ".begin " + b.Name()), c.reports ? 1 : 0) << c.name;
        EXPECT_EQ(Count(b.Name() + ".begin " + a.Name()), c.reports ? 1 : 0) << c.name;
    }
}

TEST_F(Triggers, CollidersOfOneRigidBodyNeverTriggerEachOther) {
    SceneObject& hero = BoxObject("hero", {0, 0}, {1, 1});
    Body(hero, BodyType::Kinematic);
    SceneObject& magnet = GetScene().CreateObject("magnet", &hero);
    // The magnet covers the hero's box completely but has no body of its own, so both colliders
    // belong to the hero's body and even a persist would be wrong.
    Box(magnet, {3, 3}, true);
    Log(hero);
    Log(magnet);
    Step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, EnablingInsideAnOverlapBeginsAndDisablingEnds) {
    SceneObject& zone = BoxObject("zone", {0, 0}, {4, 4}, true);
    Log(zone);
    SceneObject& hero = BoxObject("hero", {0, 0}, {1, 1});
    Body(hero, BodyType::Kinematic);
    Log(hero);
    Collider& heroBox = *hero.GetComponent<Collider>();
    // Disabled before the first step, so the pair has never begun and there is nothing to end.
    heroBox.SetEnabled(false);
    Step(3);
    EXPECT_TRUE(journal.empty());

    // Nothing moves in this test: the begins and ends come purely from switching the collider or
    // its object on and off.
    heroBox.SetEnabled(true);
    Step(2);
    EXPECT_EQ(Count("zone.begin hero"), 1);
    EXPECT_EQ(Count("hero.begin zone"), 1);

    heroBox.SetEnabled(false);  // the collider's own object still hears the end
    Step(2);
    EXPECT_EQ(Count("zone.end hero"), 1);
    EXPECT_EQ(Count("hero.end zone"), 1);

    heroBox.SetEnabled(true);
    Step(2);
    EXPECT_EQ(Count("zone.begin hero"), 2);

    // A deactivated object hears nothing; its partner hears the end.
    hero.SetActive(false);
    Step(2);
    EXPECT_EQ(Count("zone.end hero"), 2);
    EXPECT_EQ(Count("hero.end zone"), 1);
}

TEST_F(Triggers, DestroyingASideDropsThePairWithoutAnEnd) {
    SceneObject& zone = BoxObject("zone", {0, 0}, {4, 4}, true);
    Log(zone);
    SceneObject& coin = BoxObject("coin", {0, 0}, {1, 1});
    Body(coin, BodyType::Kinematic);
    Step(2);
    ASSERT_EQ(Count("zone.begin coin"), 1);
    GetScene().Destroy(coin);
    Step(3);
    EXPECT_EQ(Count("zone.end coin"), 0);
    // Taken after the steps that follow the destruction, so the check is that the count has
    // stopped growing, whatever it had reached by then.
    const int persisted = Count("zone.persist coin");
    Step(3);
    EXPECT_EQ(Count("zone.persist coin"), persisted);
}

// A hook that destroys and disables what it touches, during the delivery of the same step.
class Collector final : public Behaviour {
public:
    int begins = 0;
    // Runs in the middle of a delivery, while begins for other coins may still be waiting.
    // Destroying the partner and disabling its own collider must make those waiting begins drop
    // out.
    void OnTriggerBegin(Collider& other) override {
        ++begins;
        GetScene().Destroy(other.Object());
        GetComponent<Collider>()->SetEnabled(false);
    }
};

TEST_F(Triggers, HooksMayDestroyAndDisableDuringDelivery) {
    SceneObject& hero = BoxObject("hero", {0, 0}, {1, 1}, true);
    Body(hero, BodyType::Kinematic);
    auto& collector = hero.AddComponent<Collector>();
    collector.SetEnabled(false);  // contacts reach disabled behaviours too
    // The coins sit at x = 0, 0.2 and 0.4, all within the hero's reach of 0.5, so three begins
    // fall due together.
    for (int i = 0; i < 3; ++i)
        BoxObject("coin" + std::to_string(i), {0.2f * static_cast<float>(i), 0}, {0.5f, 0.5f}, true);
    Step(3);
    // The first begin switches the hero's collider off, so the other two are not delivered. That
    // coin1 survives shows its begin never reached the hook.
    EXPECT_EQ(collector.begins, 1);
    EXPECT_EQ(GetScene().Find("coin0"), nullptr);
    EXPECT_NE(GetScene().Find("coin1"), nullptr);
}

TEST_F(Triggers, TheLayerMatrixFiltersPairsAndALayerChangeEndsThem) {
    Layers& layers = engine.GetLayers();
    const int player = layers.NameToLayer("Player");
    const int ignoreAll = layers.NameToLayer("IgnoreAll");
    const int zones = layers.NameToLayer("HidingZone");
    // Switches off this one pair of layers; Player and HidingZone still collide, which the first
    // begin relies on.
    layers.SetCollide(ignoreAll, zones, false);

    SceneObject& zone = BoxObject("zone", {0, 0}, {4, 4}, true);
    zone.SetLayer(zones);
    Log(zone);
    SceneObject& hero = BoxObject("hero", {0, 0}, {1, 1});
    hero.SetLayer(player);
    Body(hero, BodyType::Kinematic);
    Step(2);
    EXPECT_EQ(Count("zone.begin hero"), 1);
    // The hero does not move, so the end can come from the layer change alone.
    hero.SetLayer(ignoreAll);
    Step(2);
    EXPECT_EQ(Count("zone.end hero"), 1);
    hero.SetLayer(player);
    Step(2);
    EXPECT_EQ(Count("zone.begin hero"), 2);
}

TEST_F(Triggers, SolidPairsOnLayersThatDoNotCollidePassThrough) {
    Layers& layers = engine.GetLayers();
    const int enemies = layers.NameToLayer("Enemies");
    const int ground = layers.NameToLayer("Ground");
    layers.SetCollide(enemies, ground, false);
    BoxObject("ground", {0, -0.5f}, {20, 1}).SetLayer(ground);
    SceneObject& ghost = BoxObject("ghost", {0, 3}, {1, 1});
    ghost.SetLayer(enemies);
    Body(ghost, BodyType::Dynamic);
    Log(ghost);
    StepSeconds(2);
    // Had the ghost landed it would rest at y = 0.5 and have logged a collision; the empty journal
    // also shows that a filtered solid pair does not turn into a trigger pair.
    EXPECT_LT(Position(ghost).y, -5.0f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace platform::testing
