/*
 * Launches the level's hero and plays the spring's animation and sound, whether Push is run
 * directly or through StandOnEvent, which ignores who landed.
 */
#include "level/spring.h"

#include "audio/sound_manager.h"
#include "level/level_hero.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "player/player.h"

void Spring::Describe(platform::TypeInfo<Spring>& type) {
    type.Field("pushUp", &Spring::pushUp)
        .Field("soundEffect", &Spring::soundEffect)
        .Field("centerOffset", &Spring::centerOffset)
        .Field("soundEffectVolume", &Spring::soundEffectVolume)
        .Op("Push", &Spring::Push);
}

void Spring::OnFirstFrame() {
    anim = GetComponent<platform::AnimatorComponent>();
}

void Spring::StandOnEvent(platform::SceneObject* /*instigator*/) {
    Push();
}

void Spring::Push() {
    Player* hero = LevelHero(GetScene(), m_hero);
    if (!hero) return;
    // Passing the current x speed back changes only the vertical part: a run of 4 with pushUp 12
    // becomes {4, 12}.
    hero->SetForce({hero->velocity.x, pushUp}, true);
    if (platform::AnimatorComponent* a = anim.Get()) a->SetTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}
