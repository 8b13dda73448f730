/*
 * Ends the level when the hero enters the trigger: the game manager is told first, then the flag's
 * animation and sound start, and the behaviour removes itself.
 */
#include "game/game_finish_flag.h"

#include "audio/sound_manager.h"
#include "game/game_manager.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "player/player.h"

void GameFinishFlag::Describe(platform::TypeInfo<GameFinishFlag>& type) {
    type.Field("sound", &GameFinishFlag::sound);
}

void GameFinishFlag::OnTriggerBegin(platform::Collider& other) {
    // Removed below, but its teardown waits for the end of the tick.
    if (!IsAlive()) return;
    if (!other.Object().GetComponent<Player>()) return;
    GameManager* manager = GameManager::Instance.Get();
    // A run that has already finished gets no second animation or sound; without a manager, both
    // still play.
    if (manager && manager->State == GameState::Finish) return;
    if (manager) manager->GameFinish(0);
    if (auto* anim = GetComponent<platform::AnimatorComponent>()) anim->SetBool("finish", true);
    SoundManager::PlaySfx(sound, 2.0f);
    // Removes this behaviour alone and not its object, so the animator stays to show the finish.
    GetScene().Destroy(*this);
}
