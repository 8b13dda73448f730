/*
 * Wipes or unlocks the stored progress, then reloads the active scene so that it starts from the
 * changed values. Both operations write the store first and share one reload step.
 */
#include "game/reset_data.h"

#include "audio/sound_manager.h"
#include "game/character_holder.h"
#include "game/global_value.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

void ResetData::Describe(platform::TypeInfo<ResetData>& type) {
    type.Op("Reset", &ResetData::Reset).Op("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::OnFirstFrame() {
    m_soundManager = GetScene().FindObjectOfType<SoundManager>();
    if (CharacterHolder* holder = CharacterHolder::Instance.Get()) holder->GetPickedCharacter();
}

void ResetData::Reset() {
    GlobalValue::DeleteAll();
    ReloadActiveScene();
}

void ResetData::UnlockAll() {
    // The largest 32-bit int, so no world number can lie above it.
    GlobalValue::HighestWorld(2147483647);
    GlobalValue::LevelHighest(9999);
    ReloadActiveScene();
}

void ResetData::ReloadActiveScene() {
    GetEngine().LoadSceneAsync(GetScene().BuildIndex());
    // No click is played when the first frame found no SoundManager or it is gone since.
    if (const SoundManager* sound = m_soundManager.Get()) SoundManager::PlaySfx(sound->soundClick);
}
