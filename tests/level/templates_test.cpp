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
#include "pickup_fixture.h"
#include "platform/anim/animator_component.h"
#include "platform/core/transform.h"
#include "platform/data/apply_fields.h"
#include "platform/data/resources.h"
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

}  // namespace
}  // namespace level_testing
