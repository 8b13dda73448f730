/*
 * Prepares a level run and keeps its running values. Creation publishes the instance and settles
 * which hero plays and where; the first frame finds the menu and sound managers and takes the
 * hero's position as the first checkpoint. StartGame then moves the run from Menu to Playing and
 * picks the music. Score and key flag live in this object, while level progress and bullets are
 * written through GlobalValue.
 */
#include "game/game_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "audio/sound_manager.h"
#include "game/character_holder.h"
#include "game/default_value.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/listener_broadcast.h"
#include "level/key_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "player/player.h"
#include "ui/menu_manager.h"

void GameManager::Describe(platform::TypeInfo<GameManager>& type) {
    // After the level bootstrap, whose map holds the hero and the start point.
    type.Field("playerLayer", &GameManager::playerLayer)
        .Field("enemyLayer", &GameManager::enemyLayer)
        .Field("groundLayer", &GameManager::groundLayer)
        .Field("playGameMusic", &GameManager::playGameMusic)
        .Field("backgroundMusics", &GameManager::backgroundMusics)
        .Field("continueCoinCost", &GameManager::continueCoinCost)
        .Field("hideGUI", &GameManager::hideGUI)
        .Op("StartGame", &GameManager::StartGame)
        .Op("GameFinish", &GameManager::GameFinish)
        .Op("FinishGame", &GameManager::FinishGame)
        .Op("GameOver", &GameManager::GameOver)
        .Op("Continue", &GameManager::Continue)
        .Op("ResetLevel", &GameManager::ResetLevel)
        .Op("UnlockLevel", &GameManager::UnlockLevel)
        .Op("AddPoint", &GameManager::AddPoint)
        .Op("AddBullet", &GameManager::AddBullet)
        .Priority(-100);
}

::Player* GameManager::Player() const {
    return m_player.Get();
}

void GameManager::OnCreate() {
    GlobalValue::Bind(GetEngine());
    ReplaceInstance(Instance, *this);
    State = GameState::Menu;
    // Done at creation, because the first frame copies the hero's position into the checkpoint.
    PlaceHero();
}

// Works in two steps: swap the map's hero for the picked character, then move whichever hero
// remains to the start point. The map's hero lends the copy its position and rotation, and is
// destroyed only once the copy proves to carry a Player.
void GameManager::PlaceHero() {
    platform::Scene& scene = GetScene();
    m_player = scene.FindObjectOfType<::Player>();
    const CharacterHolder* holder = CharacterHolder::Instance.Get();
    if (m_player && holder && holder->CharacterPicked) {
        const platform::TemplateRef picked = holder->CharacterPicked;
        platform::Transform& sceneHero = m_player->GetTransform();
        platform::SceneObject* copy = scene.Instantiate(*picked, sceneHero.Position(), sceneHero.Rotation());
        ::Player* chosen = copy ? copy->GetComponent<::Player>() : nullptr;
        if (chosen) {
            // The order matters: reassigning `m_player` first would make this call destroy the new
            // hero.
            scene.Destroy(m_player->Object());
            m_player = chosen;
        } else {
            // Keeping the map's hero beats a level without one.
            GetLog().Error("GameManager: the picked character \"" + picked->Name() + "\" carries no Player");
            // A copy without a Player is already in the scene and must not stay beside the kept
            // hero; it is null when instantiation itself gave nothing.
            if (copy) scene.Destroy(*copy);
        }
    }
    // A picked character only replaces a hero that the map already has, so a map without one ends
    // here even when a character was picked.
    if (!m_player) {
        GetLog().Error("GameManager: this level scene has no Player");
        return;
    }
    if (platform::SceneObject* start = scene.FindWithTag("StartPoint")) {
        m_player->GetTransform().SetPosition(start->GetTransform().Position());
    } else {
        // The hero then stays where the map put it, and the level goes on.
        GetLog().Error("GameManager: this level scene has no object tagged \"StartPoint\"");
    }
}

void GameManager::OnFirstFrame() {
    platform::Scene& scene = GetScene();
    menuManager = scene.FindObjectOfType<MenuManager>();
    soundManager = scene.FindObjectOfType<SoundManager>();
    if (!menuManager) GetLog().Error("GameManager: this level scene has no MenuManager");
    if (!soundManager) GetLog().Error("GameManager: this level scene has no SoundManager");
    // Until SaveCheckPoint is called, a continue brings the hero back to the place where it stands
    // now.
    if (const ::Player* hero = m_player.Get()) {
        const platform::Vec3 p = hero->GetTransform().Position();
        currentCheckpoint = {p.x, p.y};
    }
    GetLog().Info("thats the playing level value" + std::to_string(GlobalValue::levelPlaying));
    if (soundManager) SoundManager::PlaySfx(soundManager->beginSoundInMainMenu);
}

void GameManager::OnUpdate() {
    const platform::Input& input = GetInput();
    // Developer shortcut: restart the level.
    if (input.GetKey(platform::Key::LeftControl) && input.GetKeyDown(platform::Key::R)) {
        // R is tested for the press and not for being held, so keeping both keys down does not
        // reload the level every frame.
        GetEngine().LoadScene(GetScene().BuildIndex());
    }
}

void GameManager::StartGame() {
    State = GameState::Playing;
    // The state changes before the broadcast, so a listener that checks it in IPlay already sees
    // Playing.
    BroadcastListeners(GetScene(), &IListener::IPlay);
    if (playGameMusic && !backgroundMusics.empty()) {
        const int last = static_cast<int>(backgroundMusics.size()) - 1;
        // The block number is cut to the list: with three clips, level 7 gives 0, level 25 gives
        // 2, and level 48 gives 4, which becomes 2. A negative result becomes 0, and the test for
        // an empty list keeps `last` from being -1.
        int i = GlobalValue::levelPlaying / 10;
        i = i < 0 ? 0 : (i > last ? last : i);
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->musicsGame = backgroundMusics[i];
    }
    // Runs even when no clip was chosen above; `musicsGame` then keeps its earlier value.
    SoundManager::PlayGameMusic();
}

void GameManager::isHasKey(bool value) {
    if (KeyUI* icon = KeyUI::Instance.Get()) {
        if (value) {
            icon->Get();
        } else {
            icon->Used();
        }
    } else {
        GetLog().Warning("GameManager: the key flag changed but this scene has no KeyUI");
    }
    // Stored with or without an icon, so the warning concerns only the display. The icon is told
    // first, and code it runs would still read the old flag.
    hasKey = value;
}

void GameManager::ResetLevel() {
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->RestartGame();
}

void GameManager::UnlockLevel() {
    // Only the highest open level opens another one: with the highest at 5, playing 5 writes 6,
    // while replaying 3 changes nothing. A second call for level 5 no longer matches, so it does
    // not skip ahead.
    if (GlobalValue::levelPlaying != GlobalValue::LevelHighest()) return;
    GlobalValue::LevelHighest(GlobalValue::LevelHighest() + 1);
    GetLog().Warning("Unlock new level");
}

void GameManager::AddPoint(int addpoint) {
    Point += addpoint;
}

void GameManager::AddBullet(int addbullet) {
    // With the unlimited setting the stored count is left alone. When no DefaultValue exists,
    // bullets count as limited and the pickup is added.
    if (const DefaultValue* defaults = DefaultValue::Instance.Get(); defaults && defaults->defaultBulletMax) {
        GetLog().Warning("NO LIMIT BULLET");
        return;
    }
    // Widened before adding: 2147483647 plus 1 would overflow an int, but here it gives
    // 2147483648, which the clamp cuts back to 2147483647.
    const long long sum = static_cast<long long>(GlobalValue::Bullets()) + addbullet;
    // Reads are cut to the limit anyway; saturating keeps a huge pickup from wrapping negative.
    GlobalValue::Bullets(static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}
