/*
 * Tests how a level scene comes up and how its game-wide objects live on across scene loads, by
 * building small scenes in code and loading them into the fixture's engine. A shared fixture
 * serves level files from memory and registers the level scene, and the first three tests vary the
 * level number, the defaults and the map already present. The later tests put single components
 * into the current scene, step it and read the result through static instances, the log and the
 * scene's object lists. Values in GlobalValue and the Instance pointers are shared state, so a
 * test sets the ones it relies on before it loads or queries.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/character_holder.h"
#include "game/default_value.h"
#include "game/floating_text.h"
#include "game/game_finish_flag.h"
#include "game/game_manager.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "game/level_manager.h"
#include "game/level_map_type.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/data/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player/player.h"

namespace {

using game_testing::GameFixture;
using platform::Vec3;

// A level map as the level files make it: its settings, the hero, a start point.
std::shared_ptr<platform::Template> MapWithHero(const std::string& name, Vec3 start) {
    // The builder captures start by value because the template may be instantiated long after this
    // function has returned. The hero gets no position of its own, so a hero found at start was
    // moved there by the level code.
    return std::make_shared<platform::Template>(name, [start](platform::SceneObject& root) {
        root.AddComponent<LevelMapType>();
        platform::Scene& scene = root.GetScene();
        platform::SceneObject& hero = scene.CreateObject("Player", &root);
        hero.AddComponent<Player>();
        platform::SceneObject& point = scene.CreateObject("StartPoint", &root);
        point.SetTag("StartPoint");
        point.GetTransform().SetLocalPosition(start);
    });
}

// Level 7 as its level file describes it: the map's settings, the hero and a start point.
constexpr const char* kLevel7 = R"({
  "name": "map7",
  "components": [{"type": "LevelMapType"}],
  "children": [
    {"name": "Player", "components": [{"type": "Player"}]},
    {"name": "StartPoint", "tag": "StartPoint", "transform": {"position": [4, 1]}}
  ]
})";

// Gives the tests one in-memory level file and one "Playing" scene whose contents are chosen per
// load. A test that needs other contents adds its own "Playing" scene and loads it directly,
// without LoadLevelScene.
class Bootstrap : public GameFixture {
protected:
    // The level JSON refers to the hero component by the string "Player", so the type has to be in
    // the engine's registry before a map is built from it. The Find check keeps it from being
    // registered a second time.
    Bootstrap() {
        if (!engine.Types().Find("Player")) engine.Types().Register<Player>("Player");
        const std::map<std::string, std::string> files = {
            {"resources/LevelMap/Final Level/Level Map 7.json", kLevel7}};
        // The reader holds its own copy of the map, since the local one ends with the constructor
        // while the service stays with the engine. Any path but the level 7 file yields nullopt,
        // which is how level 99 comes to have no resource.
        engine.SetService(std::make_unique<platform::Resources>(
            engine, "content", [files](const std::string& path) -> std::optional<std::string> {
                auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            }));
    }

    // The level scene: the game manager FIRST, then the level bootstrap, which must still run
    // before it; `withDefaults` stands for a run started from the menus.
    void LoadLevelScene(bool withDefaults, platform::TemplateRef testMap = nullptr) {
        // Both members must be set before the load, because the scene's builder reads them through
        // this when it runs. The scene is added only on the first call; later calls change what
        // the same builder produces.
        m_withDefaults = withDefaults;
        m_testMap = std::move(testMap);
        if (engine.SceneIndex("Playing") < 0) {
            engine.AddScene("Playing", [this](platform::Scene& scene) {
                scene.CreateObject("GameManager").AddComponent<GameManager>();
                scene.CreateObject("LevelManager").AddComponent<LevelManager>().testLevelMap = m_testMap;
                if (m_withDefaults) scene.CreateObject("Defaults").AddComponent<DefaultValue>();
            });
        }
        // Loading again rebuilds the scene, so each case of a table test starts with a fresh game
        // manager and level manager.
        engine.LoadSceneNow(engine.SceneIndex("Playing"));
    }
    [[nodiscard]] int MapCount() {
        return static_cast<int>(engine.GetScene().FindObjectsOfType<LevelMapType>().size());
    }

private:
    // Inputs of the scene builder, kept as members so that they outlive the LoadLevelScene call
    // that set them.
    bool m_withDefaults = false;
    platform::TemplateRef m_testMap;
};

TEST_F(Bootstrap, BuildsTheMapOfTheLevelBeforeTheGameManagerLooksForTheHero) {
    GlobalValue::levelPlaying = 7;
    LoadLevelScene(true);
    ASSERT_EQ(MapCount(), 1);
    // The name "map7" comes from the JSON, so this shows the resource was built and not some other
    // map.
    EXPECT_EQ(LevelMapType::Instance->Object().Name(), "map7");
    EXPECT_EQ(LevelMapType::Instance->GetTransform().Position(), (Vec3{0, 0, 0}));
    ASSERT_NE(GameManager::Instance->Player(), nullptr);
    // The JSON gives the hero no transform and the start point a two-number position, [4, 1]. The
    // hero ends at (4, 1, 0): it was moved to the start point, with z left at 0.
    EXPECT_EQ(GameManager::Instance->Player()->GetTransform().Position(), (Vec3{4, 1, 0}));
    EXPECT_FALSE(Logged().Contains("has no Player"));
}

TEST_F(Bootstrap, MapAlreadyInTheSceneIsKeptAndNoSecondIsBuilt) {
    // Level 7 does have a resource, so a level manager that overlooked the placed map would have
    // another one to build and MapCount would be 2.
    GlobalValue::levelPlaying = 7;
    const auto placed = MapWithHero("placed", {1, 1, 0});
    engine.AddScene("Playing", [placed](platform::Scene& scene) {
        scene.Instantiate(*placed, {0, 0, 0});
        scene.CreateObject("LevelManager").AddComponent<LevelManager>();
        scene.CreateObject("Defaults").AddComponent<DefaultValue>();
    });
    engine.LoadSceneNow(engine.SceneIndex("Playing"));
    EXPECT_EQ(MapCount(), 1);
    EXPECT_EQ(LevelMapType::Instance->Object().Name(), "placed");
    EXPECT_EQ(Logged().Count("Notice: There are a Level on this scene!"), 1);
}

TEST_F(Bootstrap, WhatGetsBuiltWithoutAMapResource) {
    const auto testMap = MapWithHero("test map", {0, 0, 0});
    // One row per way of opening the level scene. In the first row a test map is offered as well,
    // yet nothing is built: with the defaults present the level number decides, and the test map
    // does not stand in for a missing resource.
    const struct {
        const char* name;
        bool withDefaults;
        platform::TemplateRef testMap;
        const char* built;  // null: nothing
        const char* error;
    } cases[] = {
        {"a level number without a resource", true, testMap, nullptr,
         "\"LevelMap/Final Level/Level Map 99\""},
        {"a designer testing the scene directly", false, testMap, "test map", nullptr},
        {"a scene opened directly without a test map", false, nullptr, nullptr, nullptr},
    };
    GlobalValue::levelPlaying = 99;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so that a message logged by an earlier row cannot satisfy the checks
        // of this one.
        log->Clear();
        LoadLevelScene(c.withDefaults, c.testMap);
        if (c.built) {
            ASSERT_EQ(MapCount(), 1);
            EXPECT_EQ(LevelMapType::Instance->Object().Name(), c.built);
        } else {
            EXPECT_EQ(MapCount(), 0);
            EXPECT_TRUE(Logged().Contains("GameManager: this level scene has no Player"));
        }
        // A null error means only that no message is checked for that row, not that the log must
        // be empty.
        if (c.error) {
            EXPECT_TRUE(Logged().Contains(c.error));
        }
        // The defaults survive the load; the next case starts without them.
        if (DefaultValue::Instance) GetScene().DestroyImmediate(DefaultValue::Instance->Object());
        Step();
    }
}

TEST_F(Bootstrap, GameWideSettingsOutliveTheMenuSceneButNotItsOtherObjects) {
    engine.AddScene("MainMenu", [](platform::Scene& scene) {
        platform::SceneObject& canvas = scene.CreateObject("Menu Canvas");
        // Each on its own object: a second character holder removes its whole object.
        scene.CreateObject("Defaults", &canvas).AddComponent<DefaultValue>().defaultCoin = 70;
        scene.CreateObject("Game Mode", &canvas).AddComponent<GameMode>();
        scene.CreateObject("Characters", &canvas).AddComponent<CharacterHolder>();
    });
    // A scene without a builder has no objects of its own, so whatever is found after loading it
    // was carried over.
    engine.AddScene("Empty", nullptr);
    engine.LoadSceneNow(engine.SceneIndex("MainMenu"));
    Step();
    // Kept as a plain pointer only to compare identity after the loads: the same address means the
    // first holder survived and was not replaced.
    const CharacterHolder* holder = CharacterHolder::Instance.Get();
    engine.LoadSceneNow(engine.SceneIndex("Empty"));
    ASSERT_TRUE(DefaultValue::Instance);
    EXPECT_TRUE(GameMode::Instance);
    EXPECT_EQ(CharacterHolder::Instance.Get(), holder);
    // The three settings were children of this canvas. It is gone while they remain, so they must
    // have been detached from it before the scene was dropped.
    EXPECT_EQ(GetScene().Find("Menu Canvas"), nullptr);
    // The 70 set as defaultCoin in the menu is still what SavedCoins reports after the scene
    // change.
    EXPECT_EQ(GlobalValue::SavedCoins(), 70);

    // Back in the menu: the newest defaults win, the first character holder stays.
    engine.LoadSceneNow(engine.SceneIndex("MainMenu"));
    // Reloading the menu creates a second set of all three objects; after this step only one
    // character holder may be left.
    Step();
    EXPECT_EQ(CharacterHolder::Instance.Get(), holder);
    EXPECT_EQ(GetScene().FindObjectsOfType<CharacterHolder>().size(), 1u);
    EXPECT_EQ(DefaultValue::Instance->Object().Parent(), nullptr);
}

// Follows Active() through its order of preference: the game-wide defaults if there are any, else
// the scene's keyboard table, else the built-in KeyBindings. The jump key accordingly goes from W
// to Up, and back to the built-in key once both objects are destroyed.
TEST_F(Bootstrap, KeyboardFallbackGivesWayToTheGameWideDefaults) {
    platform::SceneObject& keyboardObject = GetScene().CreateObject("Keyboard");
    DefaultValueKeyboard& keyboard = keyboardObject.AddComponent<DefaultValueKeyboard>();
    keyboard.keyJump = platform::Key::W;
    EXPECT_EQ(DefaultValueKeyboard::Active().keyJump, platform::Key::W);

    DefaultValue& defaults = GetScene().CreateObject("Defaults").AddComponent<DefaultValue>();
    defaults.keyJump = platform::Key::Up;
    EXPECT_EQ(DefaultValueKeyboard::Active().keyJump, platform::Key::Up);

    // A level scene opened from the menus: its fallback table removes itself.
    platform::SceneObject& second = GetScene().CreateObject("Keyboard 2");
    second.AddComponent<DefaultValueKeyboard>();
    EXPECT_TRUE(second.IsDestroyed());

    GetScene().DestroyImmediate(defaults.Object());
    GetScene().DestroyImmediate(keyboardObject);
    Step();
    EXPECT_EQ(DefaultValueKeyboard::Active().keyJump, KeyBindings{}.keyJump);
}

TEST_F(Bootstrap, KeyFieldsTakeTheKeyNames) {
    const platform::TypeDesc* type = engine.Types().Find("DefaultValueKeyboard");
    ASSERT_NE(type, nullptr);
    const platform::FieldDesc* field = type->FindField("keyPause");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->kind, platform::FieldKind::Enum);
    const auto escape = static_cast<std::size_t>(platform::Key::Escape);
    // The key's numeric value is used as an index into the names, so the bound is asserted before
    // the element is read.
    ASSERT_LT(escape, field->enumNames.size());
    EXPECT_EQ(field->enumNames[escape], "Escape");
}

TEST_F(Bootstrap, CharacterHolderFirstWinsAndFindsTheStoredCharacter) {
    auto a = std::make_shared<platform::Template>("Hero A", nullptr);
    auto b = std::make_shared<platform::Template>("Hero B", nullptr);
    // The stored id belongs to the second entry, so a lookup that merely took the first character
    // would fail.
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID, b->StableId());
    platform::SceneObject& first = GetScene().CreateObject("Holder");
    CharacterHolder& holder = first.AddComponent<CharacterHolder>();
    holder.Characters = {a, b};
    holder.GetPickedCharacter();
    EXPECT_EQ(holder.CharacterPicked, b);

    // The holder still has b picked from the lookup before, so the null result also shows that a
    // failed lookup clears the old choice.
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID, 12345);
    holder.GetPickedCharacter();
    EXPECT_EQ(holder.CharacterPicked, nullptr) << "an unknown id keeps the map's own hero";

    platform::SceneObject& second = GetScene().CreateObject("Holder 2");
    second.AddComponent<CharacterHolder>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(CharacterHolder::Instance.Get(), &holder);
}

// The hero and the enemy move by transform on kinematic bodies, as they do in a level.
TEST_F(Bootstrap, FinishFlagIgnoresOthersAndFinishesTheLevelOnce) {
    platform::PhysicsWorld::Install(GetScene());
    GameManager& manager = GetScene().CreateObject("GameManager").AddComponent<GameManager>();
    platform::SceneObject& flagObject = GetScene().CreateObject("Flag");
    flagObject.GetTransform().SetPosition({5, 0, 0});
    flagObject.AddComponent<platform::BoxCollider>().SetTrigger(true);
    flagObject.AddComponent<GameFinishFlag>();
    // Enemy and hero get the same kinematic body and box; the Player component added to the hero
    // afterwards is what sets it apart for the flag.
    auto mover = [this](const char* name) -> platform::SceneObject& {
        platform::SceneObject& o = GetScene().CreateObject(name);
        o.AddComponent<platform::Rigidbody>().bodyType = platform::BodyType::Kinematic;
        o.AddComponent<platform::BoxCollider>();
        return o;
    };
    platform::SceneObject& enemy = mover("Enemy");
    platform::SceneObject& hero = mover("Hero");
    hero.AddComponent<Player>();
    // The hero starts ten units left of the flag, so the first step passes without a touch. The
    // enemy is moved onto the flag alone, before the hero is.
    hero.GetTransform().SetPosition({-5, 0, 0});
    Step();
    manager.State = GameState::Playing;

    enemy.GetTransform().SetPosition({5, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(manager.State, GameState::Playing) << "an enemy does not finish the level";

    hero.GetTransform().SetPosition({5, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(manager.State, GameState::Finish);
    // Only the component goes; the flag object and its trigger collider stay, so it can still be
    // queried here and touched again below.
    EXPECT_EQ(flagObject.GetComponent<GameFinishFlag>(), nullptr) << "the flag removes itself";

    // Were the flag still there, the second touch would finish the level again.
    manager.State = GameState::Playing;
    // The hero has to leave the trigger before it can enter it anew; staying inside would not make
    // a second touch.
    hero.GetTransform().SetPosition({-5, 0, 0});
    StepSeconds(0.1f);
    hero.GetTransform().SetPosition({5, 0, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(manager.State, GameState::Playing);
}

TEST_F(Bootstrap, OverlayShowsFrameTimeAndResolutionScaledToTheScreen) {
    GameMode& mode = GetScene().CreateObject("GameMode").AddComponent<GameMode>();
    // 0.02 s gives both numbers of the text: 20.0 ms per frame and 1 / 0.02 = 50 frames per
    // second.
    mode.deltaTime = 0.02f;
    const auto labels = mode.OverlayLabels(1920, 1080);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].fontSize, 21);
    EXPECT_EQ(labels[0].size.y, 21.0f);
    EXPECT_EQ(labels[0].text, "20.0 ms (50 fps)");
    EXPECT_EQ(labels[1].position.x, 250.0f);
    EXPECT_EQ(labels[1].text, "1920x1080");
    mode.showInfor = false;
    EXPECT_TRUE(mode.OverlayLabels(1920, 1080).empty());
}

TEST_F(Bootstrap, OverlayFrameTimeSmoothsTowardTheRealOne) {
    GameMode& mode = GetScene().CreateObject("GameMode").AddComponent<GameMode>();
    // The smoothed value approaches the frame time gradually, so five seconds are run to let it
    // settle within 0.0001 s of 1/60.
    StepSeconds(5.0f);
    EXPECT_NEAR(mode.deltaTime, 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(mode.androidLink, mode.StoreLink());
}

TEST_F(Bootstrap, FloatingTextsComeFromThePoolAndFollowTheirWorldPosition) {
    // 10 units high on the 1280 x 720 headless screen: 72 pixels per unit, centred on the camera.
    platform::SceneObject& cameraObject = GetScene().CreateObject("Camera");
    cameraObject.AddComponent<platform::Camera>().orthographicSize = 5.0f;
    FloatingTextManager& texts = GetScene().CreateObject("Texts").AddComponent<FloatingTextManager>();
    FloatingTextParameter para;
    para.message = "+100";
    // No template is set yet, so this call can only log its complaint; the single text found after
    // the next call shows that it left none behind.
    texts.ShowText(para, {2.0f, 3.0f});
    EXPECT_TRUE(Logged().Contains("Need place FloatingText to GameManage object"));

    texts.FloatingText = std::make_shared<platform::Template>(
        "FloatingText", [](platform::SceneObject& root) { root.AddComponent<FloatingText>(); });
    texts.ShowText(para, {2.0f, 3.0f});
    const auto shown = GetScene().FindObjectsOfType<FloatingText>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->floatingText, "+100");
    EXPECT_EQ(shown[0]->color, para.textColor);
    EXPECT_EQ(shown[0]->currentPos.x, 2.0f);
    // The text was asked for at y 3 and sits at 4, one unit above the given point.
    EXPECT_EQ(shown[0]->currentPos.y, 4.0f);
    // World (2, 4) maps to x 640 + 144 = 784 and y 360 - 288 = 72: screen y grows downwards, so
    // the height is subtracted.
    EXPECT_NEAR(shown[0]->GetTransform().LocalPosition().x, 640.0f + 2.0f * 72.0f, 0.01f);
    EXPECT_NEAR(shown[0]->GetTransform().LocalPosition().y, 360.0f - 4.0f * 72.0f, 0.01f);
    // With the camera one unit to the right, the text is only one unit from the centre, so x drops
    // from 784 to 712 although its world position is unchanged.
    cameraObject.GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
    Step();
    EXPECT_NEAR(shown[0]->GetTransform().LocalPosition().x, 640.0f + 1.0f * 72.0f, 0.01f)
        << "follows the camera";
    StepSeconds(1.1f);
    EXPECT_TRUE(GetScene().FindObjectsOfType<FloatingText>().empty()) << "back in the pool";
    texts.ShowText(para, {0.0f, 0.0f});
    // Passing true counts inactive objects too, so a pooled copy left lying beside a newly made
    // one would give 2.
    EXPECT_EQ(GetScene().FindObjectsOfType<FloatingText>(true).size(), 1u) << "the copy is reused";
}

}  // namespace
