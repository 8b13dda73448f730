// Item blocks, treasure boxes and the pieces they leave.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/block.h"
#include "level/block_destroy_effect.h"
#include "level/broken_treasure.h"
#include "pickup_fixture.h"
#include "platform/core/template.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "player/controller_2d.h"

namespace level_testing {
namespace {

using platform::Vec2;

/// An enemy that writes down the force of each hit.
class PushProbe final : public platform::Behaviour, public ICanTakeDamage {
public:
    // Pairs of damage and force in order of arrival. Size and contents both matter: one strike on
    // the block below must leave exactly one entry.
    std::vector<std::pair<int, Vec2>> hits;
    void TakeDamage(int damage, Vec2 force, platform::SceneObject*, platform::Vec3) override {
        hits.emplace_back(damage, force);
    }
};

/// A drop table stand-in: answers the "SpawnItem" message a treasure box sends.
class LootProbe final : public platform::Behaviour {
public:
    int spawned = 0;
    void SpawnItem() { ++spawned; }
    // Ties the message text to the method. A renamed method can keep working, but the string must
    // stay equal to the one the box sends.
    static void Describe(platform::TypeInfo<LootProbe>& type) { type.Op("SpawnItem", &LootProbe::SpawnItem); }
};

class BlockLevel : public PickupLevel {
protected:
    // Each copy names its root "Treasure", the name that Treasures() counts by. Changing one
    // without the other would make the reward counts read zero.
    platform::TemplateRef treasure =
        std::make_shared<platform::Template>("Treasure", [](platform::SceneObject& root) {
            root.SetName("Treasure");
            root.AddComponent<health_testing::EffectMarker>();
        });
    // An otherwise plain sprite that serves by identity: tests compare its address with the one
    // the renderer holds after the last hit.
    platform::SpriteRef usedSprite{std::make_shared<platform::Sprite>()};

    // The probe type is registered while the fixture is constructed, so the engine knows it before
    // a test builds its scene.
    BlockLevel() { engine.Types().Register<LootProbe>("LootProbe"); }

    /// A one-tile block on the "Platform" layer centred at `at`, its treasure appearing on top.
    Block& MakeBlock(platform::Scene& scene, const char* name, Vec2 at) {
        platform::SceneObject& o = scene.CreateObject(name);
        o.SetLayer(Layer("Platform"));
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        o.AddComponent<platform::BoxCollider>().size = {1.0f, 1.0f};
        o.AddComponent<platform::SpriteRenderer>();
        Block& block = o.AddComponent<Block>();
        // The spawn point is a child, so it follows the block. At 0.9 above the centre it lies 0.4
        // above the upper edge of the one-unit box: a block at y = 3 gives its treasure at y =
        // 3.9.
        platform::SceneObject& top = scene.CreateObject("SpawnPoint", &o);
        top.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        block.spawnPoint = &top;
        block.Treasure = {treasure};
        block.imageBlockStatic = usedSprite;
        block.soundDestroy = platform::MakeAudioClip("block_break", 0.2f);
        block.soundSpawn = platform::MakeAudioClip("block_bump", 0.2f);
        return block;
    }

    [[nodiscard]] int Treasures() { return static_cast<int>(Copies("Treasure").size()); }

    /// One strike, then enough ticks for the block to take the next.
    void Strike(Block& block) {
        // The strike may destroy the block during the ticks that follow, so a caller must not
        // touch the reference afterwards unless it knows that the block survives.
        block.BoxHit();
        Step(2);
    }
};

TEST_F(BlockLevel, TwoStrikesFromBelowGiveTwoRewardsOnlyToABlockOfTwoHits) {
    struct Case {
        const char* what;
        Block::BlockTyle type;
        int maxHit;
        int rewards;
        bool remains;
    };
    // Each row gets the same two strikes. The three-hit rock pays twice and stays because one hit
    // is left, while the row with zero hits must behave just like the row with one.
    for (const Case c : {Case{"one-hit block breaks", Block::BlockTyle::Destroyable, 1, 1, false},
                         Case{"one-hit rock stays used up", Block::BlockTyle::Rocky, 1, 1, true},
                         Case{"no hits counts as one", Block::BlockTyle::Rocky, 0, 1, true},
                         Case{"two-hit block", Block::BlockTyle::Destroyable, 2, 2, false},
                         Case{"three-hit rock", Block::BlockTyle::Rocky, 3, 2, true}}) {
        SCOPED_TRACE(c.what);
        Block* block = nullptr;
        // The hook adds the block while the scene is being built, so type and hit count are set
        // before the block starts. It captures the loop's locals by reference and is replaced on
        // every pass.
        more = [&](platform::Scene& scene) {
            block = &MakeBlock(scene, "Block", {4.0f, 3.0f});
            block->blockTyle = c.type;
            block->maxHit = c.maxHit;
        };
        StartRun();
        // The raw pointer dangles once the first strike has broken a one-hit block. The Ref tests
        // false in that case, which is why the second strike goes through it.
        platform::Ref<Block> ref = block;
        Strike(*block);
        if (ref) Strike(*ref);
        EXPECT_EQ(Treasures(), c.rewards);
        EXPECT_EQ(GetScene().Find("Block") != nullptr, c.remains);
        // Just the rocks that are used up after one hit are checked here. The three-hit rock would
        // still pay on a third strike, so it has to be kept out.
        if (c.remains && c.maxHit <= 1) {
            EXPECT_EQ(ref->spriteRenderer->sprite.Get(), usedSprite.Get()) << "shows the used-up picture";
            Strike(*ref);
            EXPECT_EQ(Treasures(), c.rewards) << "a used-up rock ignores all further hits";
        }
    }
}

TEST_F(BlockLevel, TheHerosHeadStrikesABlockAboveItOncePerJump) {
    Block* block = nullptr;
    more = [&](platform::Scene& scene) {
        // The block hangs straight over the hero's column at x = 0, with its lower edge at 2.5 -
        // 0.5 = 2.0. Three hits let it outlive the strike, so the counter can still be read.
        block = &MakeBlock(scene, "Block", {0.0f, 2.5f});
        block->maxHit = 3;
        // Blocks sit on the "Platform" layer, so the hero's collision mask has to include it for
        // the head rays to meet the block. "Ground" stays in the mask to keep the floor solid.
        scene.Find("Player")->GetComponent<Controller2D>()->collisionMask =
            engine.GetLayers().GetMask({"Ground", "Platform"});
    };
    StartRun();
    Press(platform::Key::Space);
    // The key is held through the rise and released for the fall. The 80 ticks together must cover
    // the whole jump, because the last check wants the hero back on the floor.
    Step(40);
    Release(platform::Key::Space);
    Step(40);
    EXPECT_EQ(Treasures(), 1) << "three head rays meet the block in one frame: one strike";
    EXPECT_EQ(block->currentHitLeft, 2);
    EXPECT_LT(Hero().GetTransform().Position().y, 0.01f) << "back on the floor below";
}

TEST_F(BlockLevel, AStrikeInTheFrameOfThePreviousOneIsIgnored) {
    Block* block = nullptr;
    more = [&](platform::Scene& scene) { (block = &MakeBlock(scene, "Block", {4.0f, 3.0f}))->maxHit = 3; };
    StartRun();
    block->BoxHit();
    block->BoxHit();
    // Damage and a head strike share the same once-per-frame limit. All three calls come before a
    // tick, so the counter goes from 3 to 2 and not to 0.
    block->TakeDamage(1, {}, nullptr, {});
    Step();
    EXPECT_EQ(Treasures(), 1);
    EXPECT_EQ(block->currentHitLeft, 2);
    Strike(*block);
    EXPECT_EQ(Treasures(), 2) << "the next frame takes a strike again";
}

TEST_F(BlockLevel, ABreakingBlockSoundsItsBreakOnlyWhenItsLastHitGaveNothing) {
    Block* empty = nullptr;
    Block* full = nullptr;
    more = [&](platform::Scene& scene) {
        empty = &MakeBlock(scene, "Empty", {4.0f, 3.0f});
        // The null treasure makes the last hit give nothing, which is the case that plays the
        // break sound. Type and hit count keep their defaults, with which one strike removes the
        // block.
        empty->Treasure = {nullptr};
        full = &MakeBlock(scene, "Full", {8.0f, 3.0f});
    };
    StartRun();
    Strike(*empty);
    EXPECT_EQ(Audio().OneShotCount("block_break"), 1);
    EXPECT_EQ(Audio().OneShotCount("block_bump"), 0);
    Strike(*full);
    // Sound counts add up over the run, so a break count still at 1 means that the second block
    // added none.
    EXPECT_EQ(Audio().OneShotCount("block_break"), 1) << "a treasure on the last hit: no break sound";
    EXPECT_EQ(Audio().OneShotCount("block_bump"), 1);
    EXPECT_EQ(GetScene().Find("Empty"), nullptr);
    EXPECT_EQ(GetScene().Find("Full"), nullptr);
}

TEST_F(BlockLevel, AnEnemyOnAStruckBlockIsKnockedOffButANeighbouringBlockIsLeftAlone) {
    Block* block = nullptr;
    PushProbe* enemy = nullptr;
    Block* neighbour = nullptr;
    more = [&](platform::Scene& scene) {
        block = &MakeBlock(scene, "Block", {4.0f, 3.0f});
        // Five hits keep the struck block alive, and the same number on the neighbour makes an
        // unwanted strike show up as a 4.
        block->maxHit = 5;
        block->sizeDetectEnemies = 0.5f;
        platform::SceneObject& e = scene.CreateObject("Enemy");
        e.SetLayer(Layer("Enemies"));
        e.GetTransform().SetPosition({4.0f, 4.1f, 0.0f});
        e.AddComponent<platform::BoxCollider>().size = {0.5f, 0.5f};
        enemy = &e.AddComponent<PushProbe>();
        // A block on the enemies' layer reaching into the search circle.
        neighbour = &MakeBlock(scene, "Neighbour", {4.8f, 3.9f});
        // A block can take damage too, so a search that went by layer alone would hit this one as
        // if it were an enemy.
        neighbour->Object().SetLayer(Layer("Enemies"));
        neighbour->maxHit = 5;
    };
    StartRun();
    Strike(*block);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].first, 10000);
    EXPECT_FLOAT_EQ(enemy->hits[0].second.x, 0.0f);
    EXPECT_FLOAT_EQ(enemy->hits[0].second.y, 7.0f);
    EXPECT_EQ(neighbour->currentHitLeft, 5);
}

TEST_F(BlockLevel, ATreasureBoxOpensOnceDropsItsLootAndStopsTheHerosRise) {
    BrokenTreasure* box = nullptr;
    LootProbe* loot = nullptr;
    platform::SpriteRef open{std::make_shared<platform::Sprite>()};
    more = [&](platform::Scene& scene) {
        platform::SceneObject& o = scene.CreateObject("Box");
        o.SetLayer(Layer("Platform"));
        o.GetTransform().SetPosition({4.0f, 3.0f, 0.0f});
        o.AddComponent<platform::BoxCollider>();
        o.AddComponent<platform::SpriteRenderer>();
        box = &o.AddComponent<BrokenTreasure>();
        box->blockTyle = BrokenTreasure::BlockTyle::ChangeSprite;
        box->changeSprite = open;
        box->sound = platform::MakeAudioClip("chest", 0.2f);
        // The probe sits on the box's own object, where the box's message is expected to arrive.
        loot = &o.AddComponent<LootProbe>();
    };
    StartRun();
    // The rise is set by hand and checked before any tick, so that gravity cannot change the value
    // between the strike and the check.
    Hero().velocity.y = 9.0f;
    box->BoxHit();
    EXPECT_FLOAT_EQ(Hero().velocity.y, 0.0f);
    // Damage and a second head strike follow in the same frame. The box must already count itself
    // as opened by then, or loot and sound would come more than once.
    box->TakeDamage(50, {}, nullptr, {});
    box->BoxHit();
    Step(2);
    EXPECT_EQ(loot->spawned, 1);
    EXPECT_EQ(Audio().OneShotCount("chest"), 1);
    EXPECT_FALSE(box->GetComponent<platform::BoxCollider>()->Enabled());
    EXPECT_EQ(box->GetComponent<platform::SpriteRenderer>()->sprite.Get(), open.Get());
    EXPECT_NE(GetScene().Find("Box"), nullptr) << "a box that changes its picture stays";
}

TEST_F(BlockLevel, DebrisTurnsSolidAfterItsDelayAndFadesFivePercentAFrame) {
    StartRun();
    platform::SceneObject& piece = GetScene().CreateObject("Piece");
    piece.GetTransform().SetPosition({4.0f, 3.0f, 0.0f});
    piece.AddComponent<platform::Rigidbody>();
    piece.AddComponent<platform::BoxCollider>().size = {0.25f, 0.25f};
    piece.AddComponent<platform::SpriteRenderer>();
    BlockDestroyEffect& fx = piece.AddComponent<BlockDestroyEffect>();
    // Equal lower and upper bounds take the chance out of the launch force, so the velocity after
    // the first tick can be compared with a fixed number.
    fx.forceMin = {1.0f, 4.0f};
    fx.forceMax = {1.0f, 4.0f};
    fx.timeToLive = 0.5f;
    Step();
    EXPECT_FALSE(fx.col->Enabled());
    EXPECT_NEAR(fx.rig->Velocity().x, 1.0f, 1e-4f);
    StepSeconds(0.15f);
    EXPECT_TRUE(fx.col->Enabled());
    int frames = 0;
    // The loop ends in the tick in which the lifetime runs out. That tick already fades once, from
    // 1 to 0.95, so the count below begins at 1 and not at 0.
    while (fx.timeToLive > 0.0f)
        Step();
    EXPECT_FLOAT_EQ(fx.alpha, 0.95f) << "the first fading frame";
    frames = 1;
    // The limit of 200 ends the test with a failure, not an endless loop, if the piece never goes.
    // 0.95^58 is about 0.051 and 0.95^59 about 0.048, so the piece vanishes in frame 59.
    while (GetScene().Find("Piece") && frames < 200) {
        Step();
        ++frames;
    }
    // 0.95^n < 0.05 first at n = 59, whatever the frame time.
    EXPECT_EQ(frames, 59);
}

}  // namespace
}  // namespace level_testing
