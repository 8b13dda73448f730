// The shipped pickup and gate templates, loaded from the content folder and played in a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/engine_setup.h"
#include "level/block.h"
#include "level/broken_treasure.h"
#include "level/key_item.h"
#include "level/key_ui.h"
#include "level/the_gate.h"
#include "level/truckle.h"
#include "level/water_body.h"
#include "pickup_fixture.h"
#include "platform/anim/animator_component.h"
#include "platform/core/transform.h"
#include "platform/data/apply_fields.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_list.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace level_testing {
namespace {

class ContentLevel : public PickupLevel {
protected:
    platform::Resources* resources = nullptr;

    void SetUp() override {
        PickupLevel::SetUp();
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        const std::string content = dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
        RegisterEngineTypes(engine.Types());
        InstallContentLibraries(engine, content);
        resources = &engine.SetService(std::make_unique<platform::Resources>(engine, content));
    }

    platform::SceneObject& Place(const char* name, platform::Vec2 at) {
        const platform::TemplateRef t = resources->LoadTemplate(name);
        EXPECT_TRUE(t) << name;
        return *GetScene().Instantiate(*t, {at.x, at.y, 0.0f});
    }

    [[nodiscard]] int Count(const char* name) {
        int n = 0;
        for (platform::SceneObject* o : GetScene().FindObjectsWithTag("Coin"))
            n += o->Name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(ContentLevel, AnItemBlockPopsOneCoinAndTurnsToStone) {
    StartRun();
    platform::SceneObject& block = Place("ItemBlock", {4.0f, 3.0f});
    Step();
    block.GetComponent<Block>()->BoxHit();
    Step(3);
    block.GetComponent<Block>()->BoxHit();
    Step(3);
    EXPECT_EQ(Count("TossedCoin"), 1);
    EXPECT_EQ(block.GetComponent<platform::SpriteRenderer>()->sprite->name, "item_block_used");
    const int coins = GlobalValue::SavedCoins();
    StepSeconds(2.0f);
    const platform::SceneObject* coin = GetScene().Find("TossedCoin");
    ASSERT_NE(coin, nullptr);
    const platform::Vec3 rest = coin->GetTransform().Position();
    EXPECT_LT(rest.y, 4.0f) << "it came down (on the floor or on the block)";
    TouchAt({rest.x, rest.y - 0.25f});
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 1) << "and was taken where it lay";
}

TEST_F(ContentLevel, ATreasureBoxThrowsOutTwoOrThreeCoinsOnceAndShowsItOpen) {
    StartRun();
    platform::SceneObject& box = Place("TreasureBox", {4.0f, 3.0f});
    Step();
    box.GetComponent<BrokenTreasure>()->TakeDamage(30, {}, nullptr, {});
    box.GetComponent<BrokenTreasure>()->TakeDamage(30, {}, nullptr, {});
    Step(3);
    EXPECT_GE(Count("TossedCoin"), 2);
    EXPECT_LE(Count("TossedCoin"), 4);
    EXPECT_EQ(box.GetComponent<platform::SpriteRenderer>()->sprite->name, "treasure_open");
}

TEST_F(ContentLevel, TheKeyGateOpensForTheKeyAndLiftsItsLeafThreeUnits) {
    StartRun();
    Manager().playerLayer = engine.GetLayers().GetMask({"Player"});
    platform::SceneObject& gate = Place("Gates/KeyGate", {8.0f, 0.0f});
    Step();
    const platform::SceneObject* leaf = gate.GetComponent<TheGate>()->gate.Get();
    ASSERT_NE(leaf, nullptr);
    TouchAt({6.9f, 0.0f}, 30);
    EXPECT_FLOAT_EQ(leaf->GetTransform().Position().y, 0.0f) << "locked without the key";
    EXPECT_EQ(Audio().OneShotCount("gate_locked"), 1);
    Manager().isHasKey(true);
    TouchAt({0.0f, 0.0f}, 30);
    TouchAt({6.9f, 0.0f}, 30);
    EXPECT_FALSE(Manager().isHasKey());
    StepSeconds(3.0f);
    EXPECT_NEAR(leaf->GetTransform().Position().y, 3.0f, 0.01f);
    EXPECT_EQ(Audio().OneShotCount("gate_open"), 1);
}

TEST_F(ContentLevel, TheKeyIconIsDrawnOnlyWhileTheHeroCarriesTheKey) {
    StartRun();
    platform::SceneObject& hud = Place("PickupsHUD", {0.0f, 0.0f});
    Step();
    const platform::Image* icon = nullptr;
    for (platform::Image* image : hud.GetComponentsInChildren<platform::Image>(true))
        if (image->Object().GetComponent<KeyUI>()) icon = image;
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->Enabled()) << "no key yet";
    Place("Key", {3.0f, 0.5f});
    TouchAt({3.0f, 0.0f});
    EXPECT_TRUE(Manager().isHasKey());
    EXPECT_TRUE(icon->Enabled());
    Manager().isHasKey(false);
    EXPECT_FALSE(icon->Enabled()) << "spent at a gate";
}

TEST_F(ContentLevel, DesignersWriteEachGateMessageByItsPartsAndTheGateShowsThem) {
    StartRun();
    platform::SceneObject& gate = Place("Gates/KeyGate", {8.0f, 0.0f});
    TheGate& door = *gate.GetComponent<TheGate>();
    const platform::FieldContext context{engine, "test", "", nullptr};
    const auto errors = platform::ApplyFields(
        door,
        nlohmann::json::parse(R"({"lockMessageText": "Bring the bronze key", "lockMessageColor": "#ff0000",
                                  "lockMessageOffset": [0, 2], "unlockMessageText": "Open!"})"),
        context);
    ASSERT_TRUE(errors.empty()) << errors.front().message;
    EXPECT_EQ(door.lockMessage.message, "Bring the bronze key");
    EXPECT_EQ(door.lockMessage.textColor, (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(door.lockMessage.localTextOffset.y, 2.0f);
    EXPECT_EQ(door.unlockMessage.message, "Open!");
    EXPECT_FLOAT_EQ(door.unlockMessage.localTextOffset.y, 1.5f) << "parts not named keep their defaults";
}

// --- Pools and balances ---------------------------------------------------------------------------

class PoolLevel : public ContentLevel {
protected:
    WaterBody* water = nullptr;

    /// The shipped pool over the floor, its rectangle sized as a map's rectangle sizes it: 3.5 wide
    /// and 1 deep, x 4.25 to 7.75.
    void MakePool() {
        platform::SceneObject& pool = Place("Enemies/WaterZone", {6.0f, 0.5f});
        pool.GetComponent<platform::BoxCollider>()->size = {3.5f, 1.0f};
        water = pool.GetComponent<WaterBody>();
        ASSERT_NE(water, nullptr);
    }

    [[nodiscard]] platform::RenderList Draws() {
        platform::RenderList list;
        platform::DrawSink sink(list, platform::SortingLayers::Of(engine), engine.GetLog());
        water->CollectDraws(sink);
        return list;
    }

    [[nodiscard]] int Splashes() { return Audio().OneShotCount("water_splash"); }
};

// The body covers the rectangle; the surface is laid one unit at a time along the top (the last
// tile cut at the edge), its frames rolling so that neighbours are a frame apart; the water is drawn
// over the swimmers in it and over the hero wading through.
TEST_F(PoolLevel, TheWaterIsDrawnOverItsRectangleWithARollingSurfaceOverTheSwimmersAndTheHero) {
    StartRun();
    MakePool();
    Step();
    const platform::RenderList list = Draws();
    ASSERT_EQ(list.items.size(), 5u) << "the body and four surface tiles";
    const platform::DrawItem& body = list.items.front();
    EXPECT_EQ(body.sprite.Name(), "water_body");
    EXPECT_NEAR(body.bounds.min.x, 4.25f, 1e-4f);
    EXPECT_NEAR(body.bounds.max.x, 7.75f, 1e-4f);
    EXPECT_NEAR(body.bounds.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(body.bounds.max.y, 1.0f, 1e-4f);
    const double now = engine.GetClock().Time();
    for (int column = 0; column < 4; ++column) {
        const platform::DrawItem& tile = list.items[static_cast<std::size_t>(column) + 1];
        EXPECT_EQ(tile.sprite.Name(), "water_surface_" + std::to_string(water->SurfaceFrame(column, now)));
        EXPECT_NEAR(tile.bounds.min.x, 4.25f + static_cast<float>(column), 1e-4f);
        EXPECT_NEAR(tile.bounds.max.x, std::min(5.25f + static_cast<float>(column), 7.75f), 1e-4f);
        EXPECT_LT(tile.bounds.min.y, 1.0f);
        EXPECT_GT(tile.bounds.max.y, 1.0f) << "the crest stands over the top";
        EXPECT_LT(tile.bounds.max.y, 1.2f);
        EXPECT_NE(water->SurfaceFrame(column, now), water->SurfaceFrame(column + 1, now));
    }
    // What a column shows, its right neighbour shows one frame later: the wave rolls right.
    for (const double t : {0.01, 0.2, 1.07, 7.3})
        EXPECT_EQ(water->SurfaceFrame(1, t + water->frameSeconds), water->SurfaceFrame(0, t)) << t;
    platform::SceneObject& swimmer = Place("Enemies/Swimmer", {6.0f, 0.4f});
    const auto* fish = swimmer.GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(water->sortingLayerName, fish->sortingLayerName);
    EXPECT_GT(water->sortingOrder, fish->sortingOrder) << "the swimmer shows through the water";
    EXPECT_GT(water->sortingOrder, 10) << "over the hero (order 10): it wades in the water";
}

// The hero coming in splashes (the sound and a spray of drops that falls back within half a
// second); hopping straight back in at the edge does not splash again, coming back later does; an
// enemy body swimming in makes no splash.
TEST_F(PoolLevel, OnlyTheHeroSplashesComingInAndNotOverAndOverAtTheEdge) {
    StartRun();
    MakePool();
    platform::SceneObject& fish = GetScene().CreateObject("Fish");
    fish.SetLayer(Layer("Enemies"));
    fish.GetTransform().SetPosition({12.0f, 0.5f, 0.0f});
    fish.AddComponent<platform::BoxCollider>().size = {0.9f, 0.6f};
    fish.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
    Step(3);
    fish.GetTransform().SetPosition({6.0f, 0.5f, 0.0f});
    Step(3);
    EXPECT_EQ(Splashes(), 0) << "an enemy swimming in";
    EXPECT_EQ(water->SplashCount(), 0);

    TouchAt({5.0f, 0.0f}, 2);
    EXPECT_EQ(Splashes(), 1);
    EXPECT_NEAR(water->LastSplashAt().x, 5.0f, 0.1f);
    EXPECT_FLOAT_EQ(water->LastSplashAt().y, 1.0f) << "on the surface";
    EXPECT_EQ(Draws().Count(platform::DrawKind::Point), 6) << "the spray";
    TouchAt({2.0f, 0.0f}, 4);
    TouchAt({5.0f, 0.0f}, 4);
    EXPECT_EQ(Splashes(), 1) << "back in at once";
    StepSeconds(WaterBody::kSplashSeconds);
    EXPECT_EQ(Draws().Count(platform::DrawKind::Point), 0) << "the drops have fallen back";
    TouchAt({2.0f, 0.0f}, 4);
    StepSeconds(1.0f);
    TouchAt({7.0f, 0.0f}, 2);
    EXPECT_EQ(Splashes(), 2);
    EXPECT_NEAR(water->LastSplashAt().x, 7.0f, 0.1f);
}

// The shipped balance with its pans flush with the floor's top over a gap: the hero landing on the
// left pan rides it down to its limit 1.5 below (standing on it all the way, not dropping after it
// frame by frame) while the right pan rises as far; stepping off, the pans level again.
TEST_F(ContentLevel, TheBalanceCarriesTheHeroDownOnItsPanAndLiftsTheOther) {
    more = [this](platform::Scene& scene) {
        Solid(scene, {-20.0f, 5.0f}, {-4.0f, 6.0f});  // a ledge to step off, left of the pans
    };
    StartRun();
    platform::SceneObject& balance = Place("Gates/Balance", {0.0f, 6.0f - 0.1875f});
    platform::Transform* left = balance.GetTransform().Find("Left");
    platform::Transform* right = balance.GetTransform().Find("Right");
    ASSERT_TRUE(left && right);
    Step();
    TouchAt({-2.0f, 6.05f}, 20);
    ASSERT_TRUE(Hero().isGrounded());
    int airborne = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        airborne += Hero().isGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborne, 0) << "the hero rides the pan down";
    EXPECT_NEAR(left->Position().y, 6.0f - 0.1875f - 1.5f, 0.05f);
    EXPECT_NEAR(right->Position().y, 6.0f - 0.1875f + 1.5f, 0.05f);
    EXPECT_NEAR(Hero().GetTransform().Position().y, 6.0f - 1.5f, 0.05f) << "on the sunk pan";
    TouchAt({-10.0f, 6.05f}, 2);
    StepSeconds(2.0f);
    EXPECT_NEAR(left->Position().y, 6.0f - 0.1875f, 0.05f) << "level again";
    EXPECT_NEAR(right->Position().y, 6.0f - 0.1875f, 0.05f);
}

}  // namespace
}  // namespace level_testing
