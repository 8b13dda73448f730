/*
 * Writes a snapshot of the running game as members of a JSON trace line. WriteGameTraceMembers
 * reads the singletons, the scene and the saved values, and hands the hero, menu and map objects
 * to helpers that write nested JSON. Hero, camera and menu are left out when their objects do not
 * exist, so a reader must accept lines without them. The game is only read here, except for the
 * save notice, which is updated before it is asked whether it shows.
 */
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/interfaces.h"
#include "game_setup.h"
#include "menus/main_menu_home_scene.h"
#include "platform/core/scene.h"
#include "platform/data/level_map_info.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/store/stored_settings.h"
#include "player/player.h"
#include "save_notice.h"
#include "ui/menu_manager.h"

namespace dartblade {

namespace {

const char* StateName(GameState state) {
    switch (state) {
        case GameState::Menu:
            return "Menu";
        case GameState::Playing:
            return "Playing";
        case GameState::Dead:
            return "Dead";
        case GameState::Finish:
            return "Finish";
        case GameState::Waiting:
            return "Waiting";
    }
    // Reached only for a value outside the listed states. Having no default case lets compilers
    // warn when a new state is not handled.
    return "Menu";
}

void WriteHero(const Player& hero, JsonLine& json) {
    const platform::Vec3 p = hero.GetTransform().Position();
    json.BeginObject("hero");
    json.Number("x", p.x);
    json.Number("y", p.y);
    json.Number("vx", hero.velocity.x);
    json.Number("vy", hero.velocity.y);
    json.Bool("grounded", hero.isGrounded());
    json.Bool("wallSliding", hero.wallSliding);
    json.Bool("dogging", hero.isDogging);
    json.Bool("facingRight", hero.isFacingRight);
    json.Integer("health", hero.Health);
    json.Bool("isPlaying", hero.isPlaying);
    // A hero without a box collider gets no bounds member. A box from (1, 2) to (2, 4) is written
    // as 1, 2, 2, 4.
    if (const auto* box = hero.Object().GetComponent<platform::BoxCollider>()) {
        const platform::Rect b = box->Bounds();
        json.BeginArray("bounds");
        for (float v : {b.min.x, b.min.y, b.max.x, b.max.y})
            json.ArrayNumber(v);
        json.EndArray();
    }
    json.EndObject();
}

// Which of the in-level panels are up.
void WriteMenu(const MenuManager& menu, JsonLine& json) {
    // An unset panel reference reads as not shown, so all seven members are written whichever
    // panels exist. The check covers parents too: a panel that is on beneath a switched-off parent
    // counts as hidden.
    const auto shown = [](const platform::Ref<platform::SceneObject>& panel) {
        return panel && panel->ActiveInHierarchy();
    };
    json.BeginObject("menu");
    json.Bool("start", shown(menu.Startmenu));
    json.Bool("hud", shown(menu.GUI));
    json.Bool("pause", shown(menu.GamePause));
    json.Bool("continue", shown(menu.SaveMe));
    json.Bool("gameOver", shown(menu.Gameover));
    json.Bool("results", shown(menu.GameFinish));
    json.Bool("loading", shown(menu.Loading));
    json.EndObject();
}

// Map copies in map order; a copy destroyed or switched off is not part of the level any more.
void WriteMapObjects(const platform::Scene& scene, JsonLine& json) {
    json.BeginArray("objects");
    for (const platform::LevelMapInfo* map : scene.FindObjectsOfType<platform::LevelMapInfo>()) {
        for (const platform::LevelMapInfo::PlacedCopy& placed : map->placedCopies) {
            const platform::SceneObject* copy = placed.object.Get();
            if (!copy || !copy->ActiveInHierarchy()) continue;
            const platform::Vec3 p = copy->GetTransform().Position();
            json.BeginArrayObject();
            // The id comes from the map's own record, so a skipped copy leaves a gap and the
            // others keep their ids from line to line.
            json.Integer("id", placed.id);
            json.String("template", placed.templateName);
            json.Number("x", p.x);
            json.Number("y", p.y);
            // Found through the interface, so the kind of object does not matter; a copy without
            // it has no health or dead member.
            if (const auto* life = copy->GetComponent<IHasHealth>()) {
                json.Integer("health", life->CurrentHealth());
                json.Bool("dead", life->IsDead());
            }
            json.EndObject();
        }
    }
    json.EndArray();
}

}  // namespace

void WriteGameTraceMembers(platform::Engine& engine, JsonLine& json) {
    platform::Scene& scene = engine.GetScene();
    const GameManager* manager = GameManager::Instance.Get();
    if (manager) json.String("state", StateName(manager->State));
    const Player* hero = manager ? manager->Player() : nullptr;
    // Covers a scene without a manager as well as a manager that holds no hero.
    if (!hero) hero = scene.FindObjectOfType<Player>();
    if (hero) WriteHero(*hero, json);
    if (const platform::Camera* camera = platform::Camera::Main(scene)) {
        const platform::Vec3 c = camera->GetTransform().Position();
        json.BeginObject("camera");
        json.Number("x", c.x);
        json.Number("y", c.y);
        json.Number("size", camera->orthographicSize);
        json.EndObject();
    }
    if (SaveNotice* notice = engine.Service<SaveNotice>()) {
        // Brought up to date first so that Visible answers for this moment. GameOverlay makes the
        // same call when drawing, but a run without a window may never get there.
        notice->Update(engine.Service<platform::StoredSettings>(), engine.GetClock().UnscaledTime());
        if (notice->Visible()) json.String("notice", SaveNotice::kText);
    }
    // These five counters need the store and are left out together without one; levelPlaying below
    // is a plain static that SetUpGame sets, so it is written either way.
    if (GlobalValue::Store()) {
        json.Integer("coins", GlobalValue::SavedCoins());
        json.Integer("lives", GlobalValue::SaveLives());
        json.Integer("darts", GlobalValue::Bullets());
        json.Integer("levelHighest", GlobalValue::LevelHighest());
        json.Integer("powerDarts", GlobalValue::powerBullet());
    }
    json.Integer("levelPlaying", GlobalValue::levelPlaying);
    json.Number("timeScale", engine.GetClock().TimeScale());
    if (const MenuManager* menu = MenuManager::Instance.Get()) WriteMenu(*menu, json);
    // Members added later come after the first ones, so lines keep their old beginnings.
    if (manager) {
        json.Integer("score", manager->Point);
        json.Bool("hasKey", manager->hasKey);
    }
    json.String("scene", scene.Name());
    // Written even when no map has placed anything, as an empty array.
    WriteMapObjects(scene, json);
    // The main menu's open panels, bottom first: the last one is what the player sees on top.
    if (const MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get()) {
        // A main menu with no open panels gives an empty array, while a missing member means there
        // is no main menu.
        json.BeginArray("panels");
        for (const std::string& path : home->StackPaths())
            json.ArrayString(path);
        json.EndArray();
    }
}

}  // namespace dartblade
