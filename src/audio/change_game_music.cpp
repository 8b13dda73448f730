/*
 * Starts looping music on the first contact with an object that carries the hero; contacts with
 * other objects leave `isWorked` unset, so they do not use up the one change.
 */
#include "audio/change_game_music.h"

#include "audio/hero_lookup.h"
#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void ChangeGameMusic::Describe(platform::TypeInfo<ChangeGameMusic>& type) {
    type.Field("gameMusic", &ChangeGameMusic::gameMusic).Field("isWorked", &ChangeGameMusic::isWorked);
}

void ChangeGameMusic::Touched(platform::SceneObject& other) {
    if (isWorked || !CarriesHero(other)) return;
    SoundManager::PlayMusic(gameMusic, true);
    isWorked = true;
}

void ChangeGameMusic::OnTriggerBegin(platform::Collider& other) {
    Touched(other.Object());
}
