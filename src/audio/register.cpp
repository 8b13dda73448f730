/*
 * Puts the sound classes into the caller's type registry in one call and keeps no state.
 */
#include "audio/register.h"

#include "audio/change_game_music.h"
#include "audio/custom_sound_manger.h"
#include "audio/proximity_sounds.h"
#include "audio/sound_manager.h"
#include "platform/core/type_registry.h"

void RegisterAudioGameTypes(platform::TypeRegistry& registry) {
    // Each string repeats its class name letter for letter, "Manger" included; data naming a type
    // by this string must use the same spelling.
    registry.Register<SoundManager>("SoundManager");
    registry.Register<CustomSoundManger>("CustomSoundManger");
    registry.Register<SoundPlayer>("SoundPlayer");
    registry.Register<ChangeGameMusic>("ChangeGameMusic");
    registry.Register<PlaySoundWhenObjMovingHelper>("PlaySoundWhenObjMovingHelper");
    registry.Register<PlaySoundWhenPlayerInRange>("PlaySoundWhenPlayerInRange");
    registry.Register<Sound3DObject>("Sound3DObject");
}
