// The three endings of a run: the finish, a death with a continue, and game over.
#include "ads/ad_manager.h"
#include "audio/custom_sound_manger.h"
#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/listener_broadcast.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "player/controller_input.h"
#include "player/player.h"
#include "ui/menu_gui.h"
#include "ui/menu_manager.h"

namespace {

// Finds the ambience player by object name on every call, so renaming "CustomSounds" in a scene
// quietly turns its handling off. Null when the object or its component is absent.
CustomSoundManger* FindCustomSounds(const platform::Scene& scene) {
    platform::SceneObject* holder = scene.Find("CustomSounds");
    return holder ? holder->GetComponent<CustomSoundManger>() : nullptr;
}

void StopMove() {
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove();
}

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}

}  // namespace

void GameManager::GameFinish(int delay) {
    if (State == GameState::Finish) return;
    // Set before the broadcast, so a listener that asks for the finish again is turned away by the
    // test above.
    State = GameState::Finish;
    BroadcastListeners(GetScene(), &IListener::ISuccess);
    // The string has to match the operation name that Describe gives to FinishGame.
    Invoke("FinishGame", static_cast<float>(delay));
}

void GameManager::FinishGame() {
    if (::Player* hero = m_player.Get()) hero->GameFinish();
    StopAmbience();
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->Gamefinish();
    MuteMusic(true);
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlaySfx(sound->soundGamefinish, 1.0f);
}

void GameManager::GameOver(bool forceGameOver) {
    StartSequence(GameOverCo(forceGameOver));
}

// Chooses between the continue offer and the final game over. The offer is made only when the call
// is not forced and canBeSave agrees; otherwise control falls through to the ending below, which
// is also how a forced call closes an open offer.
platform::Sequence GameManager::GameOverCo(bool forceGameOver) {
    if (State == GameState::Dead) co_return;
    // Counts the death itself and not the end of an offer: a death while playing takes 3 attempts
    // to 4, and the forced call that follows from Waiting leaves 4.
    if (State != GameState::Waiting) GlobalValue::Attempt(GlobalValue::Attempt() + 1);
    if (!forceGameOver && canBeSave()) {
        // A further unforced call during an open offer stops here, so the hero is not killed twice
        // and the menu is not opened again.
        if (State == GameState::Dead || State == GameState::Waiting) co_return;
        State = GameState::Waiting;
        if (::Player* hero = m_player.Get()) hero->Kill();
        StopAmbience();
        StopMove();
        SetGUIActive(false);
        MuteMusic(true);
        if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(true);
        co_return;
    }
    // Listeners run before the state becomes Dead, so one that reads it in IGameOver still sees
    // the earlier value.
    BroadcastListeners(GetScene(), &IListener::IGameOver);
    StopMove();
    State = GameState::Dead;
    StopAmbience();
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->GameOver();
    if (const SoundManager* sound = SoundManager::Instance.Get())
        SoundManager::PlaySfx(sound->soundGameover, 0.5f);
    MuteMusic(true);
}

// Starts two independent sequences, so the ambience does not wait for the respawn to finish.
void GameManager::Continue() {
    StartSequence(ContinueCo());
    if (CustomSoundManger* ambience = FindCustomSounds(GetScene())) StartSequence(ambience->wiatcall());
}

platform::Sequence GameManager::ContinueCo() {
    if (Menu_GUI* hud = Menu_GUI::Instance.Get()) hud->CheckScrolls(GlobalValue::levelPlaying);
    GetLog().Info("respown");
    BroadcastListeners(GetScene(), &IListener::IOnRespawn);
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(false);
    if (::Player* hero = m_player.Get()) hero->RespawnAt(currentCheckpoint);
    // The hero is already back at the checkpoint, but the state stays as it was during this wait.
    // After a continue offer that is Waiting, so ConversationEnded cannot make the run live early.
    co_await platform::WaitForSeconds{1.5f};
    State = GameState::Playing;
    // The offer hides the GUI whatever the setting, so `hideGUI` has to be checked before showing
    // it again.
    if (!hideGUI) SetGUIActive(true);
    MuteMusic(false);
}

void GameManager::ConversationEnded() {
    // A hero killed while the talk was on screen must not come back to a live run.
    if (State == GameState::Dead || State == GameState::Waiting || State == GameState::Finish) return;
    State = GameState::Playing;
}

bool GameManager::canBeSave() const {
    // Reaching the cost exactly is enough: at a cost of 100, 100 coins qualify, while 99 need an
    // ad that is ready. This only tests the balance and spends nothing.
    if (GlobalValue::SavedCoins() >= continueCoinCost) return true;
    const AdManager* ads = AdManager::Instance.Get();
    return ads != nullptr && ads->isready;
}

void GameManager::StopAmbience() {
    CustomSoundManger* ambience = FindCustomSounds(GetScene());
    if (!ambience) return;
    if (platform::AudioSource* source = ambience->audioplayer.Get()) {
        source->Stop();
        // Leaves the source disabled as well as stopped; this class does not enable it again, and
        // Continue only starts the ambience's own sequence.
        source->SetEnabled(false);
    }
}

// Does nothing when the menu manager or its GUI object is absent, so the endings can call it in a
// scene without a menu.
void GameManager::SetGUIActive(bool active) {
    const MenuManager* menu = MenuManager::Instance.Get();
    if (!menu) return;
    if (platform::SceneObject* gui = menu->GUI.Get()) gui->SetActive(active);
}
