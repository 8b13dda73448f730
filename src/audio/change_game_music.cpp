#include "audio/change_game_music.h"

#include "audio/hero_lookup.h"
#include "audio/sound_manager.h"
#include "platform/core/scene_object.h"

#if __has_include("platform/physics/collider.h")
#include "platform/physics/collider.h"
#define DARTBLADE_HAVE_COLLIDER 1
#endif

void ChangeGameMusic::Describe(platform::TypeInfo<ChangeGameMusic>& type) {
    type.Field("gameMusic", &ChangeGameMusic::gameMusic).Field("isWorked", &ChangeGameMusic::isWorked);
}

void ChangeGameMusic::Touched(platform::SceneObject& other) {
    if (isWorked || !CarriesHero(other)) return;
    SoundManager::PlayMusic(gameMusic, true);
    isWorked = true;
}

void ChangeGameMusic::OnTriggerBegin([[maybe_unused]] platform::Collider& other) {
#ifdef DARTBLADE_HAVE_COLLIDER
    Touched(other.Object());
#endif
}
