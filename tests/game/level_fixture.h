/*
 * Builds a small level in code and gives tests the means to watch it run. A test fills musics,
 * startPoint and extra, then calls LoadLevel, which has the engine run Build again on each load,
 * so changed values take effect at the next load. A probe on the manager's object writes
 * broadcasts to the journal that Count searches. The accessors go through the static instances, so
 * they need a loaded level.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/custom_sound_manger.h"
#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/interfaces.h"
#include "game_fixture.h"
#include "level/key_ui.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/scene.h"
#include "player/controller_input.h"
#include "player/player.h"
#include "ui/menu_gui.h"
#include "ui/menu_manager.h"

namespace game_testing {

/// Writes the broadcasts it hears to a journal; on a respawn also where the hero stood then.
class ListenerProbe final : public platform::Behaviour, public IListener {
public:
    // Must be set before the first broadcast, since the handlers write through it directly. Build
    // does so as it adds the probe.
    std::vector<std::string>* journal = nullptr;

    void IPlay() override { journal->push_back("IPlay"); }
    void ISuccess() override { journal->push_back("ISuccess"); }
    void IGameOver() override { journal->push_back("IGameOver"); }
    void IOnRespawn() override {
        // With no manager or no hero the entry reads 0,0.
        const ::Player* hero = GameManager::Instance ? GameManager::Instance->Player() : nullptr;
        const platform::Vec3 p = hero ? hero->GetTransform().Position() : platform::Vec3{};
        // Coordinates are cut to whole numbers and z is left out: a hero at (9, 4, 0) gives
        // "IOnRespawn at 9,4". Tests that match this text should use whole positions.
        journal->push_back("IOnRespawn at " + std::to_string(static_cast<int>(p.x)) + "," +
                           std::to_string(static_cast<int>(p.y)));
    }
};

/// A level scene as the designers build it: the game manager, the menu canvas with its panels and
/// heads-up display, the input hub, the sound service, the "CustomSounds" ambience, the key icon,
/// the hero and its start point. Built in code, loaded through the engine's build list.
class LevelRun : public GameFixture {
public:
    /// Changes to the scene before it loads (extra objects, manager fields).
    std::function<void(platform::Scene&)> extra;
    std::vector<platform::AudioClipRef> musics;
    platform::Vec3 startPoint{3.0f, 2.0f, 0.0f};

    void LoadLevel() {
        // The index is negative until the scene is registered, so one registration serves every
        // later load. The builder keeps the fixture itself and not a copy of its fields.
        if (engine.SceneIndex("Playing") < 0) {
            engine.AddScene("Playing", [this](platform::Scene& scene) { Build(scene); });
        }
        // The load completes within this call, so tests may use Manager() and Menu() right after
        // it, before any step.
        engine.LoadSceneNow(engine.SceneIndex("Playing"));
    }

    [[nodiscard]] GameManager& Manager() const { return *GameManager::Instance; }
    [[nodiscard]] MenuManager& Menu() const { return *MenuManager::Instance; }
    // An unset reference counts as hidden, like an inactive panel.
    [[nodiscard]] bool Shown(const platform::Ref<platform::SceneObject>& panel) const {
        return panel && panel->ActiveSelf();
    }
    [[nodiscard]] platform::NullAudioBackend& Audio() { return *platform::AudioService::Of(engine).Null(); }
    // Compares whole lines, so a respawn is found only with its position. LoadLevel does not empty
    // the journal, so the count runs over all loads of a test.
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& j : journal)
            n += j == line ? 1 : 0;
        return n;
    }
    // Also false when the sound manager or its music source does not exist.
    [[nodiscard]] bool MusicMuted() const {
        return SoundManager::Instance && SoundManager::Instance->musicAudio &&
               SoundManager::Instance->musicAudio->mute;
    }

private:
    void Build(platform::Scene& scene) {
        platform::SceneObject& managerObject = scene.CreateObject("GameManager");
        GameManager& manager = managerObject.AddComponent<GameManager>();
        manager.backgroundMusics = musics;
        managerObject.AddComponent<ListenerProbe>().journal = &journal;

        platform::SceneObject& canvas = scene.CreateObject("Canvas");
        MenuManager& menu = canvas.AddComponent<MenuManager>();
        // Each panel becomes a child of the canvas and is returned as a reference the menu can
        // hold.
        auto panel = [&](const char* name) {
            platform::SceneObject& o = scene.CreateObject(name, &canvas);
            return platform::Ref<platform::SceneObject>(&o);
        };
        menu.Startmenu = panel("Startmenu");
        menu.GUI = panel("GUI");
        menu.Gameover = panel("Gameover");
        menu.GameFinish = panel("GameFinish");
        menu.GamePause = panel("GamePause");
        menu.SaveMe = panel("SaveMe");
        menu.Loading = panel("Loading");
        menu.GUI->AddComponent<Menu_GUI>();
        scene.CreateObject("Key", &canvas).AddComponent<KeyUI>();
        scene.CreateObject("Controls").AddComponent<ControllerInput>();

        platform::SceneObject& sound = scene.CreateObject("SoundManager");
        SoundManager& soundManager = sound.AddComponent<SoundManager>();
        // The clip names matter: tests pass them to OneShotCount to learn which sound was played.
        soundManager.beginSoundInMainMenu = platform::MakeAudioClip("begin", 1.0f);
        soundManager.soundGamefinish = platform::MakeAudioClip("gamefinish", 1.0f);
        soundManager.soundGameover = platform::MakeAudioClip("gameover", 1.0f);
        soundManager.soundClick = platform::MakeAudioClip("click", 0.1f);
        platform::SceneObject& ambience = scene.CreateObject("CustomSounds");
        ambience.AddComponent<platform::AudioSource>();
        ambience.AddComponent<CustomSoundManger>().Clip = platform::MakeAudioClip("ambience", 30.0f);

        // The hero is given no position here, so finding it on startPoint after a load shows that
        // the load moved it.
        platform::SceneObject& hero = scene.CreateObject("Player");
        hero.SetTag("Player");
        hero.AddComponent<Player>();
        platform::SceneObject& start = scene.CreateObject("StartPoint");
        start.SetTag("StartPoint");
        start.GetTransform().SetPosition(startPoint);

        // Comes last so that the hook can find and change any object built above.
        if (extra) extra(scene);
    }
};

}  // namespace game_testing
