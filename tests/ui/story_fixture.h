#pragma once
// A level scene with the shipped content: the hero from content/templates/Player.json on a floor,
// the follow camera, the game manager, the menu controller with its heads-up display and
// on-screen controls, the sound service and the story overlay (content/templates/DialogUI.json).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "game/engine_setup.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/data/content_error.h"
#include "platform/data/resources.h"
#include "player/controller_input.h"
#include "player/test_player_movement_fixture.h"
#include "ui/dialog_manager.h"
#include "ui/menu_manager.h"

namespace story_testing {

class StoryLevel : public hero_testing::HeroLevel {
protected:
    Player* hero = nullptr;
    CameraFollow* follow = nullptr;
    GameManager* manager = nullptr;
    MenuManager* menu = nullptr;
    DialogManager* talk = nullptr;
    platform::Resources* resources = nullptr;

    void SetUp() override {
        HeroLevel::SetUp();
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        const std::string content = dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
        // The game's own classes again with the engine rooms': registering twice keeps the latest.
        RegisterAllTypes(engine.Types());
        InstallContentLibraries(engine, content);
        resources = &engine.SetService(std::make_unique<platform::Resources>(engine, content));
    }

    /// Builds the level with the hero's feet at `heroFeet`.
    void Build(platform::Vec2 heroFeet = {0.0f, 0.0f}) {
        Floor();
        platform::Scene& scene = GetScene();
        const platform::TemplateRef player = resources->LoadTemplate("Player");
        ASSERT_TRUE(player);
        platform::SceneObject* heroObject = scene.Instantiate(*player, {heroFeet.x, heroFeet.y, 0.0f});
        ASSERT_TRUE(heroObject);
        hero = heroObject->GetComponent<Player>();
        follow = &MakeCamera();
        scene.BeginBatch();
        platform::SceneObject& sound = scene.CreateObject("SoundManager");
        sound.AddComponent<SoundManager>();
        platform::SceneObject& canvas = scene.CreateObject("Canvas");
        menu = &canvas.AddComponent<MenuManager>();
        menu->GUI = &scene.CreateObject("GUI", &canvas);
        menu->Controller = &scene.CreateObject("Controls");
        menu->Controller->AddComponent<ControllerInput>();
        manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        manager->playerLayer = engine.GetLayers().GetMask({"Player"});
        scene.EndBatch();
        const platform::TemplateLoad load = resources->TryLoadTemplate("DialogUI");
        for (const platform::ContentError& e : load.errors)
            ADD_FAILURE() << e.ToString();
        const platform::TemplateRef overlay = load.result;
        ASSERT_TRUE(overlay);
        platform::SceneObject* ui = scene.Instantiate(*overlay, {});
        ASSERT_TRUE(ui);
        talk = ui->GetComponent<DialogManager>();
        Step(2);
        manager->StartGame();
        Step();
    }

    /// A copy of a content template at `at`.
    platform::SceneObject& Place(const std::string& name, platform::Vec3 at) {
        const platform::TemplateRef t = resources->LoadTemplate(name);
        EXPECT_TRUE(t) << name;
        return *GetScene().Instantiate(*t, at);
    }

    [[nodiscard]] float HeroX() const { return hero->GetTransform().Position().x; }
    [[nodiscard]] bool ControlsShown() const { return menu->Controller->ActiveSelf(); }
    [[nodiscard]] bool HudShown() const { return menu->GUI->ActiveSelf(); }
};

}  // namespace story_testing
