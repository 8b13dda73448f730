#pragma once
// The main menu's world map and shop as the game's templates build them, on a small menu scene
// of their own (a canvas with a home panel, the map, the shop and a black screen; the sound
// service, the game-wide defaults and the character holder), next to the real level scene.
#include <string>

#include "platform/data/scene_file.h"
#include "playing_scene.h"

namespace ui_testing {

inline constexpr const char* kMenuPanelsScene = R"({"objects": [
  {"name": "DefaultValue", "components": [{"type": "DefaultValue"}]},
  {"name": "SoundManager",
   "components": [
     {"type": "SoundManager", "musicsMenu": "music_menu", "musicWorldChoose": "music_level_2",
      "musicsGame": "music_level_1", "soundClick": "click", "soundUpgrade": "powerup",
      "soundNotEnoughCoin": "gate_locked"}
   ]},
  {"name": "CharacterHolder", "template": "CharacterHolder"},
  {"name": "Canvas",
   "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Home", "components": [{"type": "Image", "color": [0.1, 0.2, 0.3, 1]}]},
     {"name": "WorldMap", "template": "MainMenu/WorldMap", "active": false,
      "components": [{"type": "MapControllerUI", "MainMenu": "Canvas/Home"}]},
     {"name": "Shop", "template": "MainMenu/Shop", "active": false,
      "components": [{"type": "MainMenuShopTabs", "homePanel": "Canvas/Home"}]},
     {"name": "BlackScreen",
      "components": [
        {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false},
        {"type": "BlackScreenUI"}
      ]}
   ]}
]})";

class MenuPanels : public PlayingScene {
protected:
    /// Builds the menu scene (its first frame included).
    void OpenMenu() {
        if (engine.SceneIndex("MenuPanels") < 0) {
            engine.AddScene("MenuPanels", [this](platform::Scene& scene) {
                for (const auto& e :
                     platform::BuildSceneText(scene, *resources, kMenuPanelsScene, "MenuPanels"))
                    ADD_FAILURE() << e.ToString();
            });
        }
        if (engine.SceneIndex("Playing") < 0) platform::AddSceneFile(engine, *resources, "Playing");
        engine.LoadSceneNow(engine.SceneIndex("MenuPanels"));
        Step();
    }
    /// Shows a panel of the canvas ("WorldMap", "Shop") in place of the home panel.
    void Open(const std::string& panel) {
        At("Canvas/Home").SetActive(false);
        At("Canvas/" + panel).SetActive(true);
        Step();
    }
    [[nodiscard]] const std::string& SceneName() { return GetScene().Name(); }
};

}  // namespace ui_testing
