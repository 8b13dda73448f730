#include "game_setup.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/default_value.h"
#include "game/engine_setup.h"
#include "game/game_mode.h"
#include "game/global_value.h"
#include "game/level_manager.h"
#include "level_file.h"
#include "platform/core/scene.h"
#include "platform/data/game_settings.h"
#include "platform/data/resources.h"
#include "platform/render/screen.h"
#include "platform/store/stored_settings.h"
#include "player/player.h"
#include "save_notice.h"

namespace dartblade {

namespace fs = std::filesystem;

namespace {

// The level scene: what --level and --level-file open.
constexpr const char* kLevelScene = "Playing";

// --scene names the scene; a level number or map opens the level; otherwise the game starts at
// the head of the chain, the first scene of game.json's list.
std::string FirstScene(const platform::Engine& engine, const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (options.level || !options.levelFile.empty()) return kLevelScene;
    const std::string* first = engine.SceneName(0);
    return first ? *first : std::string(kLevelScene);
}

bool Report(platform::Log& log, const std::vector<platform::ContentError>& errors) {
    for (const platform::ContentError& e : errors)
        log.Error(e.ToString());
    return errors.empty();
}

// Checks the level's map before anything is built, so a broken map stops the run with its
// errors rather than leaving a level without a hero.
bool CheckLevelMap(platform::Engine& engine, const ContentFiles& files, int level) {
    platform::Resources& resources = *engine.Service<platform::Resources>();
    platform::TemplateLoad load = resources.TryLoadTemplate(LevelManager::LevelMapName(level));
    files.NameLevelFile(load.errors, resources.RootName());
    if (!load.Ok() && load.errors.empty())
        load.errors.push_back({resources.RootName(), "", "level " + std::to_string(level) + " has no map"});
    return Report(engine.GetLog(), load.errors);
}

// The menus leave the game-wide defaults behind when they open a level; straight into a level,
// the app stands in for them. Designers' values come from the "DefaultValue" template if any.
bool KeepDefaults(platform::Engine& engine) {
    platform::Scene& scene = engine.GetScene();
    platform::Resources& resources = *engine.Service<platform::Resources>();
    platform::SceneObject* object = nullptr;
    const bool designed = resources.ReadText("templates/DefaultValue.json").has_value();
    if (designed) {
        const platform::TemplateLoad load = resources.TryLoadTemplate("DefaultValue");
        if (!Report(engine.GetLog(), load.errors)) return false;
        object = scene.Instantiate(*load.result, {0.0f, 0.0f, 0.0f}, platform::Quat::Identity());
    }
    if (!object || !object->GetComponent<DefaultValue>()) {
        object = &scene.CreateObject("DefaultValue");
        object->AddComponent<DefaultValue>();
    }
    scene.DontDestroyOnLoad(*object);
    return true;
}

// The file a designer would open: the map given on the command line, else the level's own.
std::string LevelMapFile(platform::Engine& engine, const Options& options, int level) {
    if (!options.levelFile.empty()) return options.levelFile;
    platform::Resources& resources = *engine.Service<platform::Resources>();
    const std::string base = "resources/" + LevelManager::LevelMapName(level);
    const std::vector<std::string>& files = resources.ListContent();
    const bool json = std::find(files.begin(), files.end(), base + ".tmj") == files.end() &&
                      std::find(files.begin(), files.end(), base + ".json") != files.end();
    return resources.FileName(base + (json ? ".json" : ".tmj"));
}

}  // namespace

bool SetUpGame(platform::Engine& engine, const Options& options) {
    platform::Log& log = engine.GetLog();
    RegisterAllTypes(engine.Types());
    platform::Screen& screen = platform::Screen::Of(engine);
    screen.width = options.width;
    screen.height = options.height;

    const fs::path content(options.contentDir);
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        log.Error(options.contentDir + ": there is no content folder here (see --content-dir)");
        return false;
    }
    const int level = options.level.value_or(1);
    if (!options.levelFile.empty() && !fs::is_regular_file(options.levelFile, ec)) {
        log.Error(options.levelFile + ": there is no such map file");
        return false;
    }
    auto files = std::make_shared<const ContentFiles>(options.contentDir, options.levelFile, level);
    engine.SetService(MakeResources(engine, options.contentDir, files));
    InstallContentLibraries(engine, content);
    if (!Report(log, platform::LoadGameSettings(engine, options.contentDir))) return false;

    GlobalValue::Bind(engine);
    GlobalValue::levelPlaying = level;
    const std::string firstScene = FirstScene(engine, options);
    const bool levelScene = firstScene == kLevelScene;
    if ((levelScene || !options.levelFile.empty()) && !CheckLevelMap(engine, *files, level)) return false;
    if (!KeepDefaults(engine)) return false;

    const int first = engine.SceneIndex(firstScene);
    if (first < 0) {
        std::string known;
        for (int i = 0; i < engine.SceneCount(); ++i)
            known += std::string(i ? ", " : "") + "\"" + *engine.SceneName(i) + "\"";
        log.Error(engine.Service<platform::Resources>()->FileName("game.json") + ": /scenes: no scene \"" +
                  firstScene + "\" to start in (the list has " + known + ")");
        return false;
    }
    engine.LoadSceneNow(first);
    // The game manager says so in its own words, which cannot name the map: a designer needs the file.
    if (levelScene && !engine.GetScene().FindObjectOfType<Player>()) {
        log.Error(LevelMapFile(engine, options, level) +
                  ": the level has no hero; add a point object of class \"Player\" (and one of class "
                  "\"StartPoint\" where it starts)");
        return false;
    }
    return true;
}

std::vector<OverlayText> GameOverlay(platform::Engine& engine, int width, int height) {
    std::vector<OverlayText> out;
    if (SaveNotice* notice = engine.Service<SaveNotice>()) {
        notice->Update(engine.Service<platform::StoredSettings>(), engine.GetClock().UnscaledTime());
        out = notice->Lines(width, height);
    }
    if (const GameMode* mode = GameMode::Instance.Get()) {
        for (const GameMode::OverlayLabel& label : mode->OverlayLabels(width, height))
            out.push_back({label.position, label.fontSize, label.color, label.text});
    }
    return out;
}

}  // namespace dartblade
