#pragma once

#include <vector>

#include "game/game_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/math/vec.h"
#include "platform/time/sequence.h"

class MenuManager;
class Player;
class SoundManager;

/// The per-level referee: the run's state, the listener broadcasts, the score, the checkpoint and
/// key flag, and the three endings of a run (finish, death with a continue, game over). Everything
/// that outlives the level goes through GlobalValue. Reached through `Instance`.
class GameManager final : public platform::Behaviour {
public:
    using GameState = ::GameState;

    /// Set when created, never cleared; a manager of an unloaded scene tests as absent.
    static inline platform::Ref<GameManager> Instance;

    GameState State = GameState::Menu;
    platform::LayerMask playerLayer;
    platform::LayerMask enemyLayer;
    platform::LayerMask groundLayer;
    bool playGameMusic = true;
    /// Level music, one clip per block of ten level numbers.
    std::vector<platform::AudioClipRef> backgroundMusics;
    int continueCoinCost = 100;
    /// Found on the first frame.
    platform::Ref<MenuManager> menuManager;
    /// World units: where the hero respawns after a continue.
    platform::Vec2 currentCheckpoint;
    bool hasKey = false;
    /// Found on the first frame.
    platform::Ref<SoundManager> soundManager;
    bool hideGUI = false;
    /// Score of this run; not stored.
    int Point = 0;

    static void Describe(platform::TypeInfo<GameManager>& type);

    /// The hero, or null.
    [[nodiscard]] ::Player* Player() const;

    [[nodiscard]] bool isHasKey() const { return hasKey; }
    /// Tells the key icon (Get when true, Used when false), then stores the flag.
    void isHasKey(bool value);

    void StartGame();
    /// Completes the level once per run; `FinishGame` follows `delay` seconds later (next tick
    /// for 0), as a scheduled call.
    void GameFinish(int delay);
    void FinishGame();
    void GameOver(bool forceGameOver);
    /// One step, no waits; the continue offer starts it on this manager when it runs out.
    platform::Sequence GameOverCo(bool forceGameOver);
    void Continue();
    /// The dialog service ended a conversation: the run is live again. A run that has ended
    /// (`Dead`, `Finish`) or waits on the continue offer keeps its state.
    void ConversationEnded();
    void ResetLevel();
    void UnlockLevel();
    [[nodiscard]] bool canBeSave() const;
    void AddPoint(int addpoint);
    void AddBullet(int addbullet);
    void SaveCheckPoint(platform::Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    platform::Sequence ContinueCo();
    void PlaceHero();
    void StopAmbience();
    void SetGUIActive(bool active);

    platform::Ref<::Player> m_player;
};
