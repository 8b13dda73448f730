#pragma once
// The level scene exactly as content/scenes/Playing.json builds it (the first map, its canvas and
// panels, the on-screen controls), on the headless 1280 x 720 screen, with a real store.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/engine_setup.h"
#include "game/game_fixture.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "platform/anim/animator_component.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/scene.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"
#include "platform/data/scene_file.h"
#include "platform/time/clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/menu_manager.h"

namespace ui_testing {

class PlayingScene : public game_testing::GameFixture {
protected:
    PlayingScene() {
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        content = dir && *dir ? dir : DARTBLADE_SOURCE_CONTENT;
        RegisterEngineTypes(engine.Types());
        InstallContentLibraries(engine, content);
        resources = &engine.SetService(std::make_unique<platform::Resources>(engine, content.string()));
        for (const auto& e : platform::LoadGameSettings(engine, content.string()))
            ADD_FAILURE() << e.ToString();
    }

    /// Loads the scene for level `level`; the run plays 2 s later.
    void Load(int level = 1) {
        GlobalValue::levelPlaying = level;
        if (engine.SceneIndex("Playing") < 0) platform::AddSceneFile(engine, *resources, "Playing");
        engine.LoadSceneNow(engine.SceneIndex("Playing"));
        ASSERT_NE(MenuManager::Instance.Get(), nullptr) << "the scene did not load";
    }
    /// Loads and waits for the start screen to hand over to play.
    void LoadAndPlay(int level = 1) {
        Load(level);
        StepSeconds(2.1f);
        ASSERT_EQ(Manager().State, GameState::Playing);
    }

    [[nodiscard]] GameManager& Manager() const { return *GameManager::Instance; }
    [[nodiscard]] MenuManager& Menu() const { return *MenuManager::Instance; }
    [[nodiscard]] float TimeScale() { return engine.GetClock().TimeScale(); }
    [[nodiscard]] platform::NullAudioBackend& Audio() { return *platform::AudioService::Of(engine).Null(); }

    /// The scene object at `path` ("Canvas/GamePause/Panel/Resume"), active or not.
    [[nodiscard]] platform::SceneObject& At(const std::string& path) {
        platform::SceneObject* at = nullptr;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            const std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            platform::SceneObject* next = nullptr;
            if (!at) {
                for (platform::SceneObject* root : GetScene().RootObjects())
                    if (root->Name() == name) next = root;
            } else {
                for (platform::SceneObject* c : at->Children())
                    if (c->Name() == name) next = c;
            }
            at = next;
            if (!at || slash == std::string::npos) break;
            from = slash + 1;
        }
        if (!at) throw std::runtime_error("no object " + path);
        return *at;
    }
    [[nodiscard]] bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    [[nodiscard]] std::string TextOf(const std::string& path) {
        return At(path).GetComponent<platform::Text>()->text;
    }
    /// A finger's tap on the centre of the widget at `path`: down, then up a tick later.
    void Touch(const std::string& path, int id = 0) {
        const platform::Vec2 p = At(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
        input.PointerDown(engine.TickCount(), id, p);
        Step();
        input.PointerUp(engine.TickCount(), id, p);
        Step();
    }
    void Hit(platform::Key key) {
        Tap(key);
        Step(2);
    }

    std::filesystem::path content;
    platform::Resources* resources = nullptr;
};

}  // namespace ui_testing
