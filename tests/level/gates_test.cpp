// Gates, switches, teleports and the other mechanisms of a level, with the hero in a running level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/floating_text.h"
#include "game/listener_broadcast.h"
#include "level/key_ui.h"
#include "level/platform_controller_new.h"
#include "level/platform_controller_switcher.h"
#include "level/pressure_switch_event.h"
#include "level/set_active_obj_in_range.h"
#include "level/teleport.h"
#include "level/the_gate.h"
#include "level/trigger_obstacles.h"
#include "level/truckle.h"
#include "level/wheel_rotation.h"
#include "pickup_fixture.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace level_testing {
namespace {

using platform::Vec2;
using platform::Vec3;

/// The receiver of a switch's messages.
class SwitchReceiver final : public platform::Behaviour {
public:
    // Messages in order of arrival. Comparing the whole list catches a repeated or reversed
    // message, which a pair of counters or a last state would miss.
    std::vector<std::string> heard;
    void On() { heard.emplace_back("On"); }
    void Off() { heard.emplace_back("Off"); }
    static void Describe(platform::TypeInfo<SwitchReceiver>& type) {
        // The strings are what the switch sends by name, so they must match its messages even if
        // the methods are renamed.
        type.Op("On", &SwitchReceiver::On).Op("Off", &SwitchReceiver::Off);
    }
};

/// Counts how often it is enabled and how many frames it ran.
class SleepProbe final : public platform::Behaviour {
public:
    // Enabling and running are counted apart: a test can tell that the component was switched on
    // again even when no frame followed.
    int enables = 0;
    int frames = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnUpdate() override { ++frames; }
};

class GateLevel : public PickupLevel {
protected:
    // Registered in the constructor, before a scene is built, so that "On" and "Off" can be
    // resolved by name on the receiver.
    GateLevel() { engine.Types().Register<SwitchReceiver>("SwitchReceiver"); }

    /// The scene's floating-text service with a plain copy template.
    void AddFloatingTexts(platform::Scene& scene) {
        // The template carries nothing but the text component, because the tests read the message
        // from its field and not from anything drawn.
        auto text = std::make_shared<platform::Template>("FloatingText", [](platform::SceneObject& root) {
            root.SetName("FloatingText");
            root.AddComponent<FloatingText>();
        });
        scene.CreateObject("FloatingTextManager").AddComponent<FloatingTextManager>().FloatingText = text;
    }

    /// The messages floating now, oldest first.
    [[nodiscard]] std::vector<std::string> FloatingMessages() {
        std::vector<std::string> out;
        // The order is the one in which the scene lists the components. The tests expect a single
        // message, so they also fail when an extra one floats.
        for (const FloatingText* t : GetScene().FindObjectsOfType<FloatingText>())
            out.push_back(t->floatingText);
        return out;
    }

    /// A gate at `at` with its leaf beside it, one unit to the right.
    TheGate& MakeGate(platform::Scene& scene, Vec2 at, bool locked) {
        // The player's layer is set on the manager while the scene is still being built. The scene
        // must already hold a "GameManager" object, since the result of the search is used without
        // a check.
        scene.Find("GameManager")->GetComponent<GameManager>()->playerLayer =
            engine.GetLayers().GetMask({"Player"});
        platform::SceneObject& root = scene.CreateObject("Gate");
        root.GetTransform().SetPosition({at.x, at.y, 0.0f});
        TheGate& gate = root.AddComponent<TheGate>();
        platform::SceneObject& leaf = scene.CreateObject("Leaf", &root);
        // The leaf is what moves, while the root stays as the centre of the approach check. A gate
        // at x = 6 has its leaf at x = 7, the value checked after opening.
        leaf.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        leaf.AddComponent<platform::BoxCollider>().size = {1.0f, 3.0f};
        gate.gate = &leaf;
        // Tests look for the hint by name: the search finds it while the hero is near and returns
        // nothing after the hero has left.
        gate.buttonTrigger = &scene.CreateObject("Hint", &root);
        gate.isLocked = locked;
        // With a radius of 1 a hero at x = 6 is inside the gate's range and one at x = 0 is well
        // outside, so moving between the two makes a clean approach and departure.
        gate.checkingRadius = 1.0f;
        gate.soundLocked = platform::MakeAudioClip("locked", 0.2f);
        gate.soundUnlock = platform::MakeAudioClip("unlock", 0.2f);
        gate.soundOpen = platform::MakeAudioClip("open", 0.5f);
        return gate;
    }

    // World position, so a gate at y = 0.5 reads 0.5 when shut and 3.5 after a rise of 3. The leaf
    // must exist and be active, as the search result is used directly.
    [[nodiscard]] Vec3 LeafPosition() { return GetScene().Find("Leaf")->GetTransform().Position(); }
};

// --- Gates ---------------------------------------------------------------------------------------

TEST_F(GateLevel, ALockedGateWithoutTheKeySaysSoOncePerApproach) {
    more = [this](platform::Scene& scene) {
        AddFloatingTexts(scene);
        MakeGate(scene, {6.0f, 0.5f}, true);
    };
    StartRun();
    // Twelve ticks are 0.2 s at 60 ticks a second, enough for a check that runs every 0.1 s to
    // notice the hero.
    TouchAt({6.0f, 0.0f}, 12);
    EXPECT_EQ(FloatingMessages(), std::vector<std::string>{"Locked! Find the key"});
    // Together with the 12 ticks before, this makes 1.5 s in range, or about fifteen checks. A
    // gate that did not remember its refusal would have sounded many times.
    Step(78);
    EXPECT_EQ(Audio().OneShotCount("locked"), 1) << "not again every 0.1 s while the hero stays";
    EXPECT_TRUE(GetScene().Find("Hint")) << "the hint shows while the hero is there";
    EXPECT_FLOAT_EQ(LeafPosition().y, 0.5f);
    // Staying away for 30 ticks spans several checks, so the gate notices the departure and is
    // ready to refuse again. A shorter absence could fall between two checks.
    TouchAt({0.0f, 0.0f}, 30);
    EXPECT_FALSE(GetScene().Find("Hint"));
    TouchAt({6.0f, 0.0f}, 30);
    EXPECT_EQ(Audio().OneShotCount("locked"), 2) << "the next approach asks again";
    EXPECT_FLOAT_EQ(LeafPosition().y, 0.5f);
}

TEST_F(GateLevel, TheKeyOpensItsGateOneSecondLaterAndTheGateNeverNeedsItAgain) {
    TheGate* gate = nullptr;
    more = [&](platform::Scene& scene) {
        AddFloatingTexts(scene);
        gate = &MakeGate(scene, {6.0f, 0.5f}, true);
        gate->speed = 2.0f;
        gate->moveY = 3.0f;
    };
    StartRun();
    // With an argument the call gives the key, without one it asks for it. The key display has to
    // follow, hence the assertion before the hero goes near the gate.
    Manager().isHasKey(true);
    ASSERT_TRUE(KeyUI::Instance && KeyUI::Instance->IsGet());
    TouchAt({6.0f, 0.0f}, 12);
    EXPECT_FALSE(Manager().isHasKey()) << "the key is spent";
    EXPECT_FALSE(KeyUI::Instance->IsGet());
    EXPECT_FALSE(gate->isLocked);
    EXPECT_EQ(Audio().OneShotCount("unlock"), 1);
    EXPECT_EQ(FloatingMessages(), std::vector<std::string>{"Unlocked!"});
    EXPECT_EQ(Audio().OneShotCount("open"), 0);
    // The unlocking fell somewhere within the 12 ticks of the touch. Adding 0.8 s reaches at most
    // 1.0 s after it, so the leaf may not have moved yet.
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(LeafPosition().y, 0.5f) << "still shut just under a second after";
    // Now 1.3 s have passed since the touch, which puts the opening behind us whichever of the
    // first 12 ticks unlocked the gate.
    StepSeconds(0.3f);
    EXPECT_EQ(Audio().OneShotCount("open"), 1);
    // The exact tick of opening is not known, so speed is measured between two samples of a leaf
    // already moving. At 2 units a second, 0.5 s gives 1 unit; the tolerance allows about a tick
    // and a half.
    const float early = LeafPosition().y;
    StepSeconds(0.5f);
    EXPECT_NEAR(LeafPosition().y - early, 2.0f * 0.5f, 0.05f) << "rises at its speed";
    // The full rise takes 3 / 2 = 1.5 s. This wait outlasts what remains of it, so the leaf must
    // have stopped at 0.5 + 3 = 3.5.
    StepSeconds(2.0f);
    EXPECT_NEAR(LeafPosition().y, 0.5f + 3.0f, 0.01f);
    EXPECT_FLOAT_EQ(LeafPosition().x, 7.0f);
    const float top = LeafPosition().y;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(LeafPosition().y, top) << "open for good";
    EXPECT_EQ(Audio().OneShotCount("locked"), 0);
}

TEST_F(GateLevel, AnUnlockedGateOpensOnTheFirstApproach) {
    more = [&](platform::Scene& scene) { MakeGate(scene, {6.0f, 0.5f}, false); };
    StartRun();
    TouchAt({6.0f, 0.0f}, 6);
    // Speed and rise keep their defaults here, so the expected 3.5 also fixes the default rise at
    // 3 above the starting 0.5. The silent unlock sound shows that the key path was not taken.
    StepSeconds(3.0f);
    EXPECT_NEAR(LeafPosition().y, 3.5f, 0.01f);
    EXPECT_EQ(Audio().OneShotCount("unlock"), 0);
}

// --- Pressure switch -----------------------------------------------------------------------------

class SwitchLevel : public GateLevel {
protected:
    // Both pointers are filled in when the scene is built, so they are null until StartRun() has
    // been called.
    PressureSwitchEvent* pressure = nullptr;
    SwitchReceiver* receiver = nullptr;

    SwitchLevel() {
        more = [this](platform::Scene& scene) {
            platform::SceneObject& plate = scene.CreateObject("Switch");
            // The plate is ground to the hero, who must be able to land on it. Centred at 0.125
            // and 0.25 high, it rests on the floor with its surface at 0.25.
            plate.SetLayer(Layer("Ground"));
            plate.GetTransform().SetPosition({6.0f, 0.125f, 0.0f});
            plate.AddComponent<platform::BoxCollider>().size = {1.0f, 0.25f};
            pressure = &plate.AddComponent<PressureSwitchEvent>();
            pressure->soundOn = platform::MakeAudioClip("on", 0.1f);
            pressure->soundOff = platform::MakeAudioClip("off", 0.1f);
            receiver = &scene.CreateObject("Door").AddComponent<SwitchReceiver>();
            pressure->targetObject = &receiver->Object();
        };
    }
};

TEST_F(SwitchLevel, AHeroLandingOnTheSwitchHoldsItUntilItLeavesTheGroundWhereverItWalks) {
    StartRun();
    // The hero starts above the plate and falls on to it, because the switch reacts to a landing.
    // Thirty ticks leave time for the fall.
    PlaceHero({6.0f, 1.0f});
    Step(30);
    ASSERT_TRUE(pressure->state) << "landing on the plate presses it";
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"On"});
    // The hero is now ten units from the plate but still grounded. Releasing depends on leaving
    // the ground, not on leaving the plate.
    TouchAt({-4.0f, 0.0f}, 30);
    EXPECT_TRUE(pressure->state) << "still down while the hero stays on the ground";
    // An upward speed lifts the hero off the ground without a key press, and three ticks are
    // enough for the switch to see it.
    Hero().velocity.y = 8.0f;
    Step(3);
    EXPECT_FALSE(pressure->state);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(Audio().OneShotCount("on"), 1);
    EXPECT_EQ(Audio().OneShotCount("off"), 1);
}

TEST_F(SwitchLevel, ABoxKeepsTheSwitchOnForGoodAndASecondLandingIsIgnored) {
    StartRun();
    platform::SceneObject& box = GetScene().CreateObject("Box");
    // The landings are reported by direct calls, so the box needs no collider or physics. The
    // first one claims the switch; the repeat and the hero's landing must leave that claim as it
    // is.
    pressure->StandOnEvent(&box);
    pressure->StandOnEvent(&box);
    pressure->StandOnEvent(&Hero().Object());
    // If the hero's landing had replaced the box as the holder, this jump would release the switch
    // and add an "Off" to the list.
    Hero().velocity.y = 8.0f;
    StepSeconds(2.0f);
    EXPECT_TRUE(pressure->state);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"On"});
}

TEST_F(SwitchLevel, ASwitchWithoutATargetWarnsAtEveryChangeAndStillWorks) {
    StartRun();
    pressure->targetObject.Reset();
    pressure->StandOnEvent(&Hero().Object());
    Hero().velocity.y = 8.0f;
    Step(3);
    // One warning for the press and one for the release. The text ends with the name of the
    // switch's own object, so renaming that object in the fixture changes the expected string.
    EXPECT_EQ(Logged().Count("NEED SET TARGET TO THIS: Switch"), 2);
    EXPECT_FALSE(pressure->state);
}

TEST_F(SwitchLevel, AMovingTargetSlidesBetweenItsOffAndOnOffsets) {
    platform::SceneObject* door = nullptr;
    // The fixture's builder is copied before the hook is replaced. Calling the hook by name from
    // inside the new function would call that function again without end.
    auto base = more;
    more = [&, base](platform::Scene& scene) {
        base(scene);
        door = &scene.CreateObject("Slider");
        door->GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
        // This is the object that slides; the one that receives "On" and "Off" is a separate
        // field, which the fixture has already set.
        pressure->target = door;
        pressure->moveTarget = true;
        // Both offsets count from where the target stood at the start. From y = 1 the off position
        // is 1 + 0 = 1 and the on position is 1 + 3 = 4.
        pressure->localActive = {0.0f, 3.0f};
        pressure->localDisactive = {0.0f, 0.0f};
        pressure->moveSpeedA = 0.5f;
    };
    StartRun();
    EXPECT_FLOAT_EQ(door->GetTransform().Position().y, 1.0f);
    pressure->StandOnEvent(&GetScene().CreateObject("Box"));
    StepSeconds(1.0f);
    // The speed is a share of the whole way per second, not units per second: 0.5 covers half of 3
    // in one second, giving 2.5. The full way takes 2 s, so the later check finds the door stopped
    // at 4.
    EXPECT_NEAR(door->GetTransform().Position().y, 1.0f + 3.0f * 0.5f, 0.05f);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(door->GetTransform().Position().y, 4.0f);
}

// --- Teleport ------------------------------------------------------------------------------------

class TeleportLevel : public GateLevel {
protected:
    Teleport* teleport = nullptr;

    TeleportLevel() {
        more = [this](platform::Scene& scene) {
            platform::SceneObject& root = scene.CreateObject("Teleport");
            teleport = &root.AddComponent<Teleport>();
            teleport->sound = platform::MakeAudioClip("warp", 0.1f);
            teleport->teleportTimer = 0.5f;
            // The two ends are ten units apart and differ just in name and place. Each zone is 1.4
            // high around y = 0.7, so it reaches down to the floor where the hero stands.
            for (const auto& [name, x] : {std::pair{"End1", 4.0f}, std::pair{"End2", 14.0f}}) {
                platform::SceneObject& end = Zone(scene, name, {x, 0.7f}, {0.8f, 1.4f});
                // Each end points back to the shared teleport, which in turn knows both ends. An
                // end without this link could not pass on an entry.
                end.AddComponent<TeleportPoint>().Teleport = teleport;
                (std::string(name) == "End1" ? teleport->position1 : teleport->position2) = &end;
            }
        };
    }
    [[nodiscard]] float HeroX() const { return Hero().GetTransform().Position().x; }
};

TEST_F(TeleportLevel, EnteringEitherEndSendsTheHeroToTheOtherAndItStaysThere) {
    StartRun();
    TouchAt({4.0f, 0.0f}, 2);
    EXPECT_FALSE(Hero().isPlaying) << "the hero fades out";
    // Long enough for the fade, the 0.5 s timer and the return. The warp count is read after it,
    // so a bounce back from the far end would have shown up by then.
    StepSeconds(3.0f);
    EXPECT_NEAR(HeroX(), 14.0f, 1e-4f);
    EXPECT_TRUE(Hero().isPlaying);
    EXPECT_EQ(Audio().OneShotCount("warp"), 1) << "arriving inside the other end does not send it back";
    // The second zone spans 13.6 to 14.4, so x = 11 is clearly outside. The hero has to leave
    // before going back in, because the arrival itself must not count as an entry.
    TouchAt({11.0f, 0.0f}, 10);
    TouchAt({14.0f, 0.0f}, 2);
    StepSeconds(3.0f);
    EXPECT_NEAR(HeroX(), 4.0f, 1e-4f);
}

TEST_F(TeleportLevel, AnObjectSentAcrossIsNotSentStraightBack) {
    StartRun();
    platform::SceneObject& crate = GetScene().CreateObject("Crate");
    const Vec3 one = teleport->position1->GetTransform().Position();
    const Vec3 two = teleport->position2->GetTransform().Position();
    // The first argument is the point being entered, and the object goes to the other one: from x
    // = 4 to x = 14.
    teleport->TeleportObj(one, &crate);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().x, two.x);
    // This stands for the contact that the arrival itself causes at the far point. It is swallowed
    // once, which is why the same call made again below does move the crate.
    teleport->TeleportObj(two, &crate);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().x, two.x) << "landing on the other point";
    teleport->TeleportObj(two, &crate);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().x, one.x) << "a fresh entry goes across again";
}

// --- Obstacle trigger, distance culler, respawn guard --------------------------------------------

TEST_F(GateLevel, AnObstacleTriggerWakesItsTargetsOnceWhateverTheContacts) {
    SleepProbe* probe = nullptr;
    platform::SpriteRenderer* look = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& saw = scene.CreateObject("Saw");
        saw.GetTransform().SetPosition({12.0f, 1.0f, 0.0f});
        probe = &saw.AddComponent<SleepProbe>();
        look = &saw.AddComponent<platform::SpriteRenderer>();
        // The zone is given the saw as its target, and the start of the level puts that target to
        // sleep. No test code switches the saw off.
        Zone(scene, "Zone", {6.0f, 1.0f}, {1.0f, 2.0f}).AddComponent<TriggerObstacles>().targets = {&saw};
    };
    StartRun();
    platform::SceneObject& saw = probe->Object();
    EXPECT_FALSE(saw.ActiveSelf());
    EXPECT_FALSE(probe->Enabled());
    EXPECT_TRUE(look->Enabled()) << "the engine's parts of a target are left as they are";
    TouchAt({6.0f, 0.0f});
    EXPECT_TRUE(saw.ActiveSelf());
    EXPECT_TRUE(probe->Enabled());
    EXPECT_GT(probe->frames, 0);
    // The count is noted, not compared with a fixed number, because the probe may also have been
    // enabled while the scene was being built.
    const int woken = probe->enables;
    // Switched off by hand so that another wake-up would be visible. Without this the probe would
    // be enabled either way and the second contact would prove nothing.
    probe->SetEnabled(false);
    TouchAt({0.0f, 0.0f});
    TouchAt({6.0f, 0.0f});
    EXPECT_FALSE(probe->Enabled()) << "a second contact wakes nothing";
    EXPECT_EQ(probe->enables, woken);
}

TEST_F(GateLevel, TheCullerKeepsObjectsUnderTwentyUnitsAwayActiveAndFreezesWhenTheRunIsOver) {
    platform::SceneObject* near = nullptr;
    platform::SceneObject* far = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& root = scene.CreateObject("Container");
        root.AddComponent<SetActiveObjInRange>();
        near = &scene.CreateObject("Near", &root);
        // The two objects lie on either side of the limit for a hero at x = 0: 19.9 is kept, and
        // exactly 20.0 is already too far.
        near->GetTransform().SetPosition({19.9f, 0.0f, 0.0f});
        far = &scene.CreateObject("Far", &root);
        far->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    };
    StartRun();
    Step();
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_FALSE(far->ActiveSelf());
    PlaceHero({10.0f, 0.0f});
    // The pause is longer than the 0.3 s between checks, so at least one falls inside it. From x =
    // 10 both objects are within range.
    StepSeconds(0.4f);
    EXPECT_TRUE(far->ActiveSelf()) << "checked again every 0.3 s";
    Manager().GameOver(true);
    // From here the distances are 34.9 and 35, so a culler still at work would switch both objects
    // off within the following second.
    PlaceHero({-15.0f, 0.0f});
    StepSeconds(1.0f);
    EXPECT_TRUE(near->ActiveSelf()) << "nothing changes once the run is over";
    EXPECT_TRUE(far->ActiveSelf());
}

TEST_F(GateLevel, TheRespawnGuardPutsItsObjectBackAsItFirstWasAfterEveryRespawn) {
    // The template has to hand itself to the guard as its source, yet it does not exist until it
    // has been built. The holder gives the function a place to look it up later.
    auto holder = std::make_shared<platform::TemplateRef>();
    *holder = std::make_shared<platform::Template>(
        "Crate", [weak = std::weak_ptr(holder)](platform::SceneObject& root) {
            root.SetName("Crate");
            auto owner = weak.lock();
            root.AddComponent<RespawnObjGuard>().source = owner ? *owner : nullptr;
        });
    StartRun();
    platform::SceneObject* crate = GetScene().Instantiate(**holder, {5.0f, 1.0f, 0.0f});
    // The guard gets two ticks at (5, 1) before the crate is moved. That place is the one it has
    // to return to.
    Step(2);
    crate->GetTransform().SetPosition({9.0f, 3.0f, 0.0f});
    // The second round matters because it starts from a crate that the guard itself put back,
    // which must be guarded just as well as the first one.
    for (int round = 0; round < 2; ++round) {
        BroadcastListeners(GetScene(), &IListener::IOnRespawn);
        Step(2);
        std::vector<platform::SceneObject*> crates;
        // The objects are looked up afresh in each round, since the earlier pointer may belong to
        // a crate that has been replaced. The search passes over the inactive spare, so one result
        // is expected.
        for (RespawnObjGuard* g : GetScene().FindObjectsOfType<RespawnObjGuard>())
            crates.push_back(&g->Object());
        ASSERT_EQ(crates.size(), 1u) << "round " << round << ": one live crate, its spare inactive";
        EXPECT_FLOAT_EQ(crates[0]->GetTransform().Position().x, 5.0f);
        EXPECT_FLOAT_EQ(crates[0]->GetTransform().Position().y, 1.0f);
        crates[0]->GetTransform().SetPosition({9.0f, 3.0f, 0.0f});
    }
}

// --- Balance, wheel, platforms in turn -----------------------------------------------------------

TEST_F(GateLevel, ABalanceUnderTheHerosWeightOnTheRightLiftsTheLeftPanToItsLimitThenLevelsAgain) {
    TruckleController* balance = nullptr;
    platform::SceneObject* left = nullptr;
    platform::SceneObject* right = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& root = scene.CreateObject("Balance");
        // With the root at (10, 1) the pans hang at x = 8 and x = 12, level at y = 1, and both
        // limit points lie at y = 2.5.
        root.GetTransform().SetPosition({10.0f, 1.0f, 0.0f});
        balance = &root.AddComponent<TruckleController>();
        left = &scene.CreateObject("Left", &root);
        left->GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
        right = &scene.CreateObject("Right", &root);
        right->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        platform::SceneObject& leftLimit = scene.CreateObject("LeftLimit", &root);
        leftLimit.GetTransform().SetLocalPosition({-2.0f, 1.5f, 0.0f});
        platform::SceneObject& rightLimit = scene.CreateObject("RightLimit", &root);
        rightLimit.GetTransform().SetLocalPosition({2.0f, 1.5f, 0.0f});
        balance->firstPlatform = left;
        balance->secondPlatform = right;
        balance->limitLeftPoint = &leftLimit;
        balance->limitRightPoint = &rightLimit;
        // The sensor over the right pan feels the hero standing above it.
        TruckleTrigger& sensor = scene.CreateObject("Sensor", &root).AddComponent<TruckleTrigger>();
        sensor.pos = TruckleTrigger::TRUCKLEPOS::RIGHT;
        sensor.detectLayer = engine.GetLayers().GetMask({"Player"});
        sensor.truckleController = balance;
        sensor.offset = {0.0f, 0.0f};
        // In world terms the sensor is at (12, -0.5), under the right pan, where the touch at x =
        // 12 puts the hero.
        sensor.GetTransform().SetLocalPosition({2.0f, -1.5f, 0.0f});
        sensor.checkSize = {1.0f, 2.0f};
    };
    StartRun();
    TouchAt({12.0f, 0.0f}, 2);
    ASSERT_TRUE(balance->isPlayerStand);
    EXPECT_TRUE(balance->isPlayerStandOnRight);
    StepSeconds(0.5f);
    // The balance moves at its default of 2 units a second. After 0.5 s the left pan has risen
    // from 1 to 2 and the right one has sunk from 1 to 0.
    EXPECT_NEAR(left->GetTransform().Position().y, 1.0f + 2.0f * 0.5f, 0.05f);
    EXPECT_NEAR(right->GetTransform().Position().y, 1.0f - 2.0f * 0.5f, 0.05f);
    StepSeconds(1.0f);
    EXPECT_TRUE(balance->isLimited);
    const float top = left->GetTransform().Position().y;
    EXPECT_GE(top, 2.5f);
    // The limit is noticed after a move, so the pan may pass it by up to one tick's travel, 2 / 60
    // of a unit.
    EXPECT_LT(top, 2.5f + 2.0f / 60.0f + 1e-4f) << "stops at the limit";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(left->GetTransform().Position().y, top) << "held until the hero steps off";
    TouchAt({0.0f, 0.0f}, 2);
    EXPECT_FALSE(balance->isPlayerStand);
    StepSeconds(3.0f);
    EXPECT_NEAR(left->GetTransform().Position().y, 1.0f, 1.0f / 60.0f + 1e-4f) << "back to level";
    // The pans move by equal and opposite amounts, so their heights add up to 2 wherever the
    // balance stands.
    EXPECT_NEAR(left->GetTransform().Position().y + right->GetTransform().Position().y, 2.0f, 1e-4f);
}

TEST_F(GateLevel, AWheelTurnsClockwiseGoingRightAndBackGoingLeft) {
    StartRun();
    platform::SceneObject& wheel = GetScene().CreateObject("Wheel");
    wheel.AddComponent<WheelRotation>().speed = 300.0f;
    // The first tick gives the wheel a position to compare with. Moving it earlier would leave no
    // earlier place from which to read a direction.
    Step();
    // The move is made in world space because the wheel is turned by then or soon after, and a
    // step along its own axes would no longer run straight along x.
    wheel.GetTransform().Translate({0.1f, 0.0f, 0.0f}, platform::Transform::Space::World);
    Step();
    // The angle per tick is 300 / 60 = 5 degrees whatever the distance covered. Clockwise is
    // negative, and angles are read from 0 to 360, so -5 appears as 355.
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 360.0f - 5.0f, 1e-3f);
    wheel.GetTransform().Translate({-0.1f, 0.0f, 0.0f}, platform::Transform::Space::World);
    Step();
    wheel.GetTransform().Translate({-0.1f, 0.0f, 0.0f}, platform::Transform::Space::World);
    Step();
    // Two ticks to the left turn back 10 degrees in all: from 355 through 0 to 5.
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 5.0f, 1e-3f);
    Step();
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 5.0f, 1e-3f) << "standing still, it stays";
}

TEST_F(GateLevel, ThreePlatformsInTurnShowTwoNeighboursAtATime) {
    std::vector<platform::SceneObject*> plats;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& root = scene.CreateObject("Turns");
        ShowHidePlatformer& turns = root.AddComponent<ShowHidePlatformer>();
        turns.showTime = 1.0f;
        for (int i = 0; i < 3; ++i) {
            plats.push_back(&scene.CreateObject("P" + std::to_string(i), &root));
            turns.platformers.emplace_back(plats.back());
        }
    };
    // Joins the indices of the active platforms, so "02" means that the first and the third are
    // showing. One string checks both who is shown and who is hidden.
    auto shown = [&] {
        std::string s;
        for (std::size_t i = 0; i < plats.size(); ++i)
            if (plats[i]->ActiveSelf()) s += std::to_string(i);
        return s;
    };
    // The level is loaded without starting a run, so the turns are seen to go on by themselves
    // from the moment of loading.
    LoadLevel();
    Step();
    EXPECT_EQ(shown(), "02");
    // The extra 0.02 s moves this and the later samples just past each change, away from the tick
    // in which it happens. The pairs go 02, 01, 12 and back to 02: each platform shows with the
    // one before it.
    StepSeconds(1.02f);
    EXPECT_EQ(shown(), "01");
    StepSeconds(1.0f);
    EXPECT_EQ(shown(), "12");
    StepSeconds(1.0f);
    EXPECT_EQ(shown(), "02");
}

// --- Platform switch -----------------------------------------------------------------------------

TEST_F(GateLevel, EachHitOnTheLeverStartsOrStopsItsPlatform) {
    PlatformControllerNEW* platform = nullptr;
    PlatformControllerSwitcher* lever = nullptr;
    more = [&](platform::Scene& scene) {
        platform::SceneObject& deck = scene.CreateObject("Deck");
        deck.SetLayer(Layer("Ground"));
        deck.GetTransform().SetPosition({10.0f, 4.0f, 0.0f});
        deck.AddComponent<platform::BoxCollider>().size = {2.0f, 0.5f};
        platform = &deck.AddComponent<PlatformControllerNEW>();
        platform->localWaypoints = {{0.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}};
        platform->speed = 2.0f;
        platform->waitTime = 0.0f;
        // The lever is a bare object, since the test strikes it by direct calls. Linking it to the
        // platform is what puts the platform under manual control; the test never sets that flag
        // itself.
        lever = &scene.CreateObject("Lever").AddComponent<PlatformControllerSwitcher>();
        lever->targetControl = platform;
        lever->sound = platform::MakeAudioClip("lever", 0.1f);
    };
    auto x = [&] { return platform->GetTransform().Position().x; };
    StartRun();
    EXPECT_TRUE(platform->isManualControl);
    EXPECT_FLOAT_EQ(x(), 10.0f) << "held still by the lever, not released by its start delay";
    lever->TakeDamage(30, {}, &Hero().Object(), {});
    EXPECT_FALSE(platform->isStop);
    // At 2 units a second the deck covers at most about 2 of its 6 units here. It is far from the
    // end, so the halt that follows can come just from the second hit.
    StepSeconds(1.0f);
    const float moved = x();
    EXPECT_GT(moved, 10.5f);
    // The second hit names no attacker, so the lever has to work without one.
    lever->TakeDamage(30, {}, nullptr, {});
    EXPECT_TRUE(platform->isStop);
    StepSeconds(1.0f);
    // The position was read before the hit and no tick ran in between. The deck must therefore
    // stop without a further step, and the comparison can be exact.
    EXPECT_FLOAT_EQ(x(), moved);
    EXPECT_EQ(Audio().OneShotCount("lever"), 2);
}

}  // namespace
}  // namespace level_testing
