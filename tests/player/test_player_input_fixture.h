#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/engine_setup.h"
#include "platform/anim/animator_component.h"
#include "platform/data/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player/controller_input.h"
#include "test_player_attacks_fixture.h"

namespace input_testing {

/// The attack level with the on-screen controls as the designers ship them
/// (content/templates/ControllerUI.json) in place of a bare input hub, on a 1280 x 720 screen.
class InputLevel : public attack_testing::AttackLevel {
protected:
    InputLevel() {
        const char* dir = std::getenv("DARTBLADE_CONTENT_DIR");
        const std::filesystem::path content = dir && *dir ? dir : "content";
        RegisterEngineTypes(engine.Types());
        InstallContentLibraries(engine, content);
        resources = &engine.SetService(std::make_unique<platform::Resources>(engine, content.string()));
        more = [this](platform::Scene& scene) {
            // The game-flow level's own hub makes way for the one in the layout.
            if (platform::SceneObject* bare = scene.Find("Controls")) scene.Destroy(*bare);
            const platform::TemplateLoad load = resources->TryLoadTemplate("ControllerUI");
            for (const auto& e : load.errors)
                ADD_FAILURE() << e.ToString();
            if (load.Ok()) controls = scene.Instantiate(*load.result, {0.0f, 0.0f, 0.0f});
            if (moreScene) moreScene(scene);
        };
    }

    /// The object at `path` below the layout's root ("Actions/Jump").
    [[nodiscard]] platform::SceneObject& Control(const std::string& path) const {
        platform::SceneObject* at = controls.Get();
        std::size_t from = 0;
        while (at && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            const std::string name =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            platform::SceneObject* next = nullptr;
            for (platform::SceneObject* c : at->Children())
                if (c->Name() == name) next = c;
            at = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        EXPECT_NE(at, nullptr) << path;
        return *at;
    }
    /// Where a finger goes to press the control at `path`: its centre on screen.
    [[nodiscard]] platform::Vec2 At(const std::string& path) const {
        return Control(path).GetComponent<platform::RectTransform>()->ScreenRect().Center();
    }
    /// A copy of the content template `name`, its feet at `at`; fails the test when it does not load.
    platform::SceneObject* Place(const std::string& name, platform::Vec2 at) {
        const platform::TemplateLoad load = resources->TryLoadTemplate(name);
        for (const auto& e : load.errors)
            ADD_FAILURE() << e.ToString();
        return load.Ok() ? GetScene().Instantiate(*load.result, {at.x, at.y, 0.0f}) : nullptr;
    }
    [[nodiscard]] ControllerInput& Hub() const { return *controls->GetComponent<ControllerInput>(); }

    void Down(int id, const std::string& path) { input.PointerDown(engine.TickCount(), id, At(path)); }
    void Up(int id, const std::string& path) { input.PointerUp(engine.TickCount(), id, At(path)); }
    /// A quick tap: down and up one tick apart.
    void TapControl(const std::string& path, int id = 0) {
        Down(id, path);
        Step();
        Up(id, path);
        Step();
    }

    std::function<void(platform::Scene&)> moreScene;
    platform::Resources* resources = nullptr;
    platform::Ref<platform::SceneObject> controls;
};

}  // namespace input_testing
