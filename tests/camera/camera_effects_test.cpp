// Zoom zones, look points, dark rooms, the menu camera's zoom and the view keeper, on a small level
// built in code with the real physics, the hero and the follow camera.
#include <gtest/gtest.h>

#include <string>

#include "audio/custom_sound_manger.h"
#include "bosses/boss_manager.h"
#include "camera/boundwithincamera.h"
#include "camera/camera_auto_zoom_in_out_ui.h"
#include "camera/camera_follow.h"
#include "camera/camera_look_point.h"
#include "camera/dark_room_trigger.h"
#include "camera/zoom_zone.h"
#include "game/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/key.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map_renderer.h"
#include "player/test_player_movement_fixture.h"
#include "ui/group_enemy_system_ui.h"

namespace hero_testing {
namespace {

using platform::Key;

/// The hero (with the kinematic body its template gives it, so zones see it), the follow camera
/// and a game manager that knows the hero, on a floor from x -50 to 50.
class Effects : public HeroLevel {
protected:
    Player* hero = nullptr;
    // Null until Build() runs. Size() and Cam() read through it, so a test that sets up its own
    // level without a follow camera must not call them.
    CameraFollow* follow = nullptr;

    void Build(float heroX = 0.0f) {
        Floor();
        hero = &MakeHero({heroX, 0.02f});
        platform::Scene& scene = GetScene();
        // The body is added and made kinematic inside one batch. The test without a follow camera
        // repeats the same pairing by hand, so a change here belongs there too.
        scene.BeginBatch();
        hero->Object().AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        scene.EndBatch();
        follow = &MakeCamera();
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        Step(2);
    }
    /// A trigger area covering `min`-`max`.
    platform::SceneObject& Area(const char* name, platform::Vec2 min, platform::Vec2 max) {
        platform::SceneObject& o = GetScene().CreateObject(name);
        // The box is centred on the object, so the corners become a middle and a size: {4, -0.5}
        // to {8, 3} gives a centre of (6, 1.25) and a box of 4 by 3.5. `min` must be the lower
        // left corner, or the size turns negative.
        o.GetTransform().SetPosition({(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, 0.0f});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.SetSize(max - min);
        box.isTrigger = true;
        return o;
    }
    platform::SceneObject& Marker(const char* name, platform::Vec3 at) {
        platform::SceneObject& o = GetScene().CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o;
    }
    [[nodiscard]] float Size() const { return follow->camera->orthographicSize; }
    [[nodiscard]] platform::Vec3 Cam() const { return follow->GetTransform().Position(); }
    [[nodiscard]] float HeroX() const { return hero->GetTransform().Position().x; }
    void WalkTo(float x) {
        Press(x > HeroX() ? Key::D : Key::A);
        // The direction is fixed before the hero moves. Once it has reached x the comparison can
        // turn round, and the release below would then name the key that was not pressed.
        const bool right = x > HeroX();
        // The test is on passing x, not on equalling it, because the hero moves in whole steps and
        // can overshoot. The wait gives up after 1200 steps without reporting it, so a hero that
        // is held up shows only in the caller's own expectations.
        StepUntil([&] { return right ? HeroX() >= x : HeroX() <= x; }, 1200);
        Release(right ? Key::D : Key::A);
        Step();
    }
};

// --- Zoom zones ------------------------------------------------------------------------------------

TEST_F(Effects, AZoomZoneChangesTheViewWhileTheHeroIsInsideAndGivesItBackAfter) {
    Build();
    ZoomZone& zone = Area("Zoom", {4.0f, -0.5f}, {8.0f, 3.0f}).AddComponent<ZoomZone>();
    zone.orthographicSize = 4.5f;
    Step(30);
    ASSERT_FLOAT_EQ(Size(), 3.0f) << "outside the zone the view keeps its size";

    WalkTo(6.0f);
    EXPECT_TRUE(zone.isZooming);
    EXPECT_TRUE(follow->isZooming);
    // The view eases towards the size instead of jumping to it, hence the long wait and the
    // tolerance of 0.02.
    StepSeconds(8.0f);
    EXPECT_NEAR(Size(), 4.5f, 0.02f) << "inside, the view eases to the zone's size";

    // The zone ends at x 8. Walking 3 units past it takes the hero's collider out as well as its
    // centre.
    WalkTo(11.0f);
    EXPECT_FALSE(zone.isZooming);
    EXPECT_FALSE(follow->isZooming);
    StepSeconds(2.0f);
    EXPECT_NEAR(Size(), 3.0f, 0.02f) << "outside again, back to the normal size";
}

// Both zones drive the single isZooming flag of the follow camera. Leaving the inner zone at x 6
// clears it, and the wide zone (x 2 to 12), which the hero has not left, does not set it again.
TEST_F(Effects, LeavingOneOfTwoOverlappingZonesEndsTheZoomUntilTheOtherIsEnteredAgain) {
    Build();
    ZoomZone& wide = Area("Wide", {2.0f, -0.5f}, {12.0f, 3.0f}).AddComponent<ZoomZone>();
    ZoomZone& inner = Area("Inner", {4.0f, -0.5f}, {6.0f, 3.0f}).AddComponent<ZoomZone>();
    // The two sizes are equal on purpose for the check: a view back at 3 can then come only from
    // the zoom ending, not from one zone's size replacing the other's.
    wide.orthographicSize = 4.0f;
    inner.orthographicSize = 4.0f;
    WalkTo(5.0f);
    EXPECT_TRUE(wide.isZooming);
    EXPECT_TRUE(inner.isZooming);
    WalkTo(8.0f);  // out of the inner one, still in the wide one
    EXPECT_FALSE(follow->isZooming);
    EXPECT_TRUE(wide.isZooming) << "the wide zone still thinks it holds the camera";
    StepSeconds(2.0f);
    EXPECT_NEAR(Size(), 3.0f, 0.02f);
}

TEST_F(Effects, AZoomZoneWithoutAFollowCameraDoesNothing) {
    // Build() is not used because it would make the follow camera. The hero starts at x 0, inside
    // the zone from -1 to 1, so the two overlap without any walking.
    Floor();
    hero = &MakeHero({0.0f, 0.02f});
    GetScene().BeginBatch();
    hero->Object().AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
    GetScene().EndBatch();
    ZoomZone& zone = Area("Zoom", {-1.0f, -0.5f}, {1.0f, 3.0f}).AddComponent<ZoomZone>();
    Step(10);
    EXPECT_FALSE(zone.isZooming);
}

// --- Look points -----------------------------------------------------------------------------------

class LookPoint : public Effects {
protected:
    CameraLookPoint* point = nullptr;
    platform::SceneObject* gate = nullptr;
    GroupEnemySystemUI* notices = nullptr;

    // Lays out the shot along x: the hero starts at 0, the trigger spans 5 to 6, the hero is to be
    // walked to 9, and the camera's target is at 30. The references are filled in before the two
    // steps at the end, so the point first runs with them set.
    void BuildPoint() {
        Build();
        platform::SceneObject& hud = GetScene().CreateObject("Notices");
        notices = &hud.AddComponent<GroupEnemySystemUI>();
        notices->warning = &GetScene().CreateObject("Warning", &hud);
        point = &Area("Look", {5.0f, -0.5f}, {6.0f, 3.0f}).AddComponent<CameraLookPoint>();
        point->targetCameraLook = &Marker("Target", {30.0f, 6.0f, 0.0f});
        point->limitMinPos = &Marker("LimitMin", {2.0f, 0.0f, 0.0f});
        point->limitMaxPos = &Marker("LimitMax", {40.0f, 0.0f, 0.0f});
        // The height of 50 is far from the floor so that a walk which also took the marker's y
        // would be noticed; the test expects the hero to keep its own height.
        point->movePlayerToPointPos = &Marker("WalkTo", {9.0f, 50.0f, 0.0f});
        gate = &Marker("Gate", {});
        // The gate starts inactive, so its turning active marks the moment the shot opens it.
        gate->SetActive(false);
        point->theGate = gate;
        Step(2);
    }
};

// The waits below are chained: each counts its steps from where the one before stopped. An extra
// Step() between them shifts the next count, and the tolerances are just 2 steps.
TEST_F(LookPoint, TheShotPansOutAndStraightBackWalksTheHeroOpensTheGateAndRunsOnce) {
    BuildPoint();
    // The key is held by hand instead of through WalkTo(), so that stepping stops as soon as the
    // shot starts and the timing of the pan can be counted from there.
    Press(Key::D);
    StepUntil([&] { return point->isWorked; }, 600);
    Release(Key::D);
    ASSERT_TRUE(point->isWorked);
    EXPECT_TRUE(hero->isFrozen);
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_TRUE(notices->warning->ActiveSelf()) << "the warning notice shows during the shot";
    EXPECT_FLOAT_EQ(follow->_min.x, 2.0f);
    EXPECT_FLOAT_EQ(follow->_max.x, 40.0f);
    const platform::Vec3 start = point->mainCameraStartPoint;

    // Out at 1 path per second: the target after 1 s, then straight back at 2 per second.
    int out = StepUntil([&] { return Cam().x >= 30.0f - 1e-4f; }, 120);
    EXPECT_NEAR(out, 60, 2) << "1 s out";
    EXPECT_NEAR(Cam().y, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Cam().z, start.z);
    Step();
    EXPECT_LT(Cam().x, 30.0f) << "no hold at the target";
    // The camera's centre stays half a view to the right of the new limit at x 2, so the view's
    // left edge rests on it. With a half-width of 5.33 that is 7.33.
    const float back = 2.0f + follow->CameraHalfWidth();
    const int in = StepUntil([&] { return Cam().x <= back + 1e-4f; }, 120);
    // Half a second is 30 steps of 1/60 s, and the single step above has already used one of them.
    EXPECT_NEAR(in, 29, 2) << "0.5 s back";
    EXPECT_NEAR(Cam().y, start.y, 1e-4f) << "back at its starting height";

    // The hero is walked to x 9 in 1 / 1.5 s, keeping its height.
    const float feet = hero->GetTransform().Position().y;
    // 1 / 1.5 s is 40 steps of 1/60 s.
    const int walk = StepUntil([&] { return HeroX() >= 9.0f - 1e-4f; }, 120);
    EXPECT_NEAR(walk, 40, 2);
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().y, feet);
    EXPECT_LE(StepUntil([&] { return gate->ActiveSelf(); }, 10), 2) << "the gate opens right after the walk";
    EXPECT_TRUE(hero->isFrozen) << "the gate's second still holds the hero";

    // The gate's second plus a tenth to spare, after which the hero and the camera are both
    // released.
    StepSeconds(1.1f);
    EXPECT_FALSE(hero->isFrozen);
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_FALSE(notices->warning->ActiveSelf());

    // The camera cannot scroll left of the new limit, and walking back through the point does nothing.
    WalkTo(-4.0f);
    EXPECT_GE(Cam().x, back - 1e-3f);
    // 5.5 is the middle of the trigger, so the hero does enter it a second time.
    WalkTo(5.5f);
    EXPECT_FALSE(hero->isFrozen) << "a look point runs once";
    EXPECT_TRUE(follow->isFollowing);
}

TEST_F(LookPoint, OnlyTheHerosOwnColliderStartsTheShot) {
    BuildPoint();
    platform::SceneObject& dart = GetScene().CreateObject("Dart");
    dart.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    auto& body = dart.AddComponent<platform::Rigidbody>();
    body.bodyType = platform::BodyType::Kinematic;
    dart.AddComponent<platform::CircleCollider>().radius = 0.1f;
    for (int i = 0; i < 60; ++i) {
        // At 0.2 a step the dart runs from 0 to 11.8 and spends several steps within the trigger's
        // 5 to 6, so it cannot jump over it. The hero stands at 0 meanwhile.
        dart.GetTransform().SetPosition({static_cast<float>(i) * 0.2f, 0.5f, 0.0f});
        Step();
    }
    EXPECT_FALSE(point->isWorked) << "a dart passing through leaves it armed";
    EXPECT_TRUE(follow->isFollowing);
    // The hero's own walk then starts the shot, which shows that the point was still armed and not
    // merely broken.
    WalkTo(5.2f);
    EXPECT_TRUE(point->isWorked);
}

// --- Dark rooms ------------------------------------------------------------------------------------

class DarkRoom : public Effects {
protected:
    DarkRoomTrigger* room = nullptr;
    platform::SpriteRenderer* cover = nullptr;
    platform::AudioSource* ambience = nullptr;
    CustomSoundManger* sounds = nullptr;

    // The cover, the optional tile map and the room share one object. The type is set before the
    // two steps, because the cover's opening alpha depends on it: 1 for ToTransparent, 0 for
    // ToFill.
    void BuildRoom(DarkRoomTrigger::Type type, bool withTileMap = false) {
        Build();
        platform::SceneObject& holder = GetScene().CreateObject("CustomSounds");
        ambience = &holder.AddComponent<platform::AudioSource>();
        sounds = &holder.AddComponent<CustomSoundManger>();
        sounds->Clip = platform::MakeAudioClip("level", 20.0f);
        // Eight slots are needed because the dark ambience is looked up at index 7.
        sounds->audio = std::vector<platform::AudioClipRef>(8);
        sounds->audio[7] = platform::MakeAudioClip("dark", 20.0f);
        platform::SceneObject& o = Area("Room", {4.0f, -0.5f}, {10.0f, 3.0f});
        cover = &o.AddComponent<platform::SpriteRenderer>();
        if (withTileMap) tiles = &o.AddComponent<platform::TileMapRenderer>();
        room = &o.AddComponent<DarkRoomTrigger>();
        room->type = type;
        Step(2);
    }
    [[nodiscard]] std::string AmbienceClip() const { return std::string(ambience->clip.Name()); }
    // Stays null unless BuildRoom() is called with withTileMap set.
    platform::TileMapRenderer* tiles = nullptr;
};

TEST_F(DarkRoom, ACoveredRoomFadesItsCoverAwayInHalfASecondAndTheAmbienceTurnsDark) {
    BuildRoom(DarkRoomTrigger::Type::ToTransparent);
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f) << "covered while the hero is outside";
    EXPECT_EQ(cover->sortingOrder, -10);
    EXPECT_EQ(cover->sortingLayerName, "Default");

    Press(Key::D);
    // oriColor holds the alpha the fade is heading for and changes on entry, while cover->color is
    // still on its way. Waiting on it stops the test at the start of the fade.
    StepUntil([&] { return room->oriColor.a == 0.0f; }, 600);
    Release(Key::D);
    EXPECT_EQ(AmbienceClip(), "dark");
    EXPECT_GT(cover->color.a, 0.5f) << "a fade, not a cut";
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(cover->color.a, 0.0f);

    WalkTo(12.0f);
    EXPECT_FALSE(ambience->isPlaying()) << "leaving stops the dark sound; the level's returns a second later";
    // The half second of the fade plus three steps to spare.
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
    // This makes 1.55 s since the hero left, past the second after which the level's sound
    // returns.
    StepSeconds(1.0f);
    EXPECT_EQ(AmbienceClip(), "level");
}

TEST_F(DarkRoom, AFillRoomDoesTheOppositeAndADodgingHeroCountsAndBothCoversFade) {
    BuildRoom(DarkRoomTrigger::Type::ToFill, true);
    EXPECT_FLOAT_EQ(cover->color.a, 0.0f);
    EXPECT_FLOAT_EQ(tiles->color.a, 0.0f);
    // The dodge must outlast the way to the room: its left edge is 4 units off, which at speed 6
    // takes about 0.67 s of the 1 s dodge.
    hero->timeDogge = 1.0f;
    hero->speedDogge = 6.0f;
    Tap(Key::L);
    StepUntil([&] { return room->oriColor.a == 1.0f; }, 120);
    EXPECT_TRUE(hero->isDogging) << "entered while dodging, on the IgnoreAll layer";
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f) << "the sprite fades too, not only the tile map";
    EXPECT_FLOAT_EQ(tiles->color.a, 1.0f);
}

TEST_F(DarkRoom, SomethingElseCrossingTheRoomChangesNothing) {
    BuildRoom(DarkRoomTrigger::Type::ToTransparent);
    platform::SceneObject& dart = GetScene().CreateObject("Dart");
    dart.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
    dart.AddComponent<platform::CircleCollider>().radius = 0.1f;
    for (int i = 0; i < 40; ++i) {
        // The dart goes from x 3 to 12.75, across the room's 4 to 10, so both its entering and its
        // leaving are tried.
        dart.GetTransform().SetPosition({3.0f + static_cast<float>(i) * 0.25f, 0.5f, 0.0f});
        Step();
    }
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
    EXPECT_NE(AmbienceClip(), "dark");
}

// --- Menu camera zoom and the view keeper ----------------------------------------------------------

TEST_F(Effects, TheMenuCameraSwingsFourToFiveAndBackEveryTwoSeconds) {
    platform::SceneObject& o = GetScene().CreateObject("Menu Camera");
    auto& camera = o.AddComponent<platform::Camera>();
    o.AddComponent<CameraAutoZoomInOutUI>();
    Step();
    EXPECT_NEAR(camera.orthographicSize, 4.0f + kDt, 1e-4f) << "the first step runs at once";
    // Each half takes 60 frames of 1/60 s, or one more when the sum of the steps falls just short of 1.
    Step(59);
    EXPECT_NEAR(camera.orthographicSize, 5.0f, kDt + 1e-4f);
    Step(61);
    EXPECT_NEAR(camera.orthographicSize, 4.0f, kDt + 1e-4f);
    // If each half takes the extra step, the 153 steps so far are 61 up, 61 down and 31 up again:
    // 4 + 31/60 = 4.52, within the two steps allowed.
    Step(32);
    EXPECT_NEAR(camera.orthographicSize, 4.5f, 2.0f * kDt) << "and again";
}

// Adds nothing of its own; it gives the boss object a BossManager whose exceedinglimit the test
// can read.
class BossProbe final : public BossManager {};

TEST_F(Effects, TheViewKeeperClampsItsObjectAndTellsTheBossAtTheSideEdges) {
    platform::SceneObject& camObject = GetScene().CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camObject.AddComponent<platform::Camera>().orthographicSize = 3.0f;
    // Half the view's width: the half-height of 3 times the 1280 by 720 aspect, about 5.33.
    const float half = 3.0f * 1280.0f / 720.0f;

    platform::SceneObject& boss = GetScene().CreateObject("Boss");
    boss.AddComponent<platform::SpriteRenderer>();  // no sprite: a point, so the limits are the edges
    BossProbe& probe = boss.AddComponent<BossProbe>();
    auto& keeper = boss.AddComponent<boundwithincamera>();
    // Positions inside the view are left alone; outside it x is held to 5.33 and y to 3 on either
    // side, while z passes through. So (20, 5, 2) becomes (5.33, 3, 2).
    const struct {
        platform::Vec3 at;
        platform::Vec3 kept;
        bool exceeding;
    } cases[] = {
        {{1.0f, 1.0f, 2.0f}, {1.0f, 1.0f, 2.0f}, false},
        {{20.0f, 5.0f, 2.0f}, {half, 3.0f, 2.0f}, true},
        {{-20.0f, -5.0f, 0.0f}, {-half, -3.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        boss.GetTransform().SetPosition(c.at);
        Step();
        EXPECT_NEAR(boss.GetTransform().Position().x, c.kept.x, 1e-4f) << c.at.x;
        EXPECT_NEAR(boss.GetTransform().Position().y, c.kept.y, 1e-4f) << c.at.x;
        EXPECT_FLOAT_EQ(boss.GetTransform().Position().z, c.kept.z);
        EXPECT_EQ(probe.exceedinglimit, c.exceeding) << c.at.x;
    }
    EXPECT_TRUE(Logged().Contains("Object exceeding the limits"));

    // Wider than the view (left limit right of the right one): at the left limit unless right of it.
    keeper.objectWidth = 4.0f * half;
    // Half the object's width is 2 * half, so the left limit is -half + 2 * half = 5.33 and the
    // right one -5.33. Position 0 breaks both limits, and ending at 5.33 shows that the left one
    // is tested first.
    boss.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(boss.GetTransform().Position().x, half, 1e-4f);
    // 10.67 is right of the left limit, so that test passes it by and the right limit takes it to
    // -5.33.
    boss.GetTransform().SetPosition({2.0f * half, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(boss.GetTransform().Position().x, -half, 1e-4f);
}

}  // namespace
}  // namespace hero_testing
