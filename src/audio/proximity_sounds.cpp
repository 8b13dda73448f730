/*
 * Makes scene objects audible according to the hero's distance or their own movement. Two of the
 * behaviours add a looping source at volume 0 on their first frame, then a repeating check only
 * switches its volume, so the loop is never restarted. Both find the hero through a cached
 * reference. The third simply plays its clip on a source the object already has, with no distance
 * check.
 */
#include "audio/proximity_sounds.h"

#include <cmath>

#include "audio/hero_lookup.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace {

// In seconds; a change in distance or movement can take about this long to be heard.
constexpr float kCheckInterval = 0.1f;

// A silent loop that a check turns up: starting it at volume 0 keeps it in step with its object.
platform::AudioSource& AddSilentLoop(platform::Behaviour& owner, const platform::AudioClipRef& clip) {
    platform::AudioSource& source = owner.Object().AddComponent<platform::AudioSource>();
    source.clip = clip;
    source.pitch = 1.0f;
    source.Play();
    source.loop = true;
    source.volume = 0.0f;
    return source;
}

}  // namespace

void PlaySoundWhenObjMovingHelper::Describe(platform::TypeInfo<PlaySoundWhenObjMovingHelper>& type) {
    type.Field("volume", &PlaySoundWhenObjMovingHelper::volume)
        .Field("movingSound", &PlaySoundWhenObjMovingHelper::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenObjMovingHelper::playDistancePlayer)
        .Op("CheckingMoving", &PlaySoundWhenObjMovingHelper::CheckingMoving);
}

void PlaySoundWhenObjMovingHelper::OnFirstFrame() {
    soundScr = &AddSilentLoop(*this, movingSound);
    // Must be set before the first check, which then finds no movement and leaves the loop silent
    // instead of measuring from an unset position.
    lastPos = GetTransform().Position();
    CheckingMoving();
    // The string is the name given to Op in Describe; the two have to stay the same.
    InvokeRepeating("CheckingMoving", kCheckInterval, kCheckInterval);
}

void PlaySoundWhenObjMovingHelper::CheckingMoving() {
    const platform::Vec3 here = GetTransform().Position();
    // An exact comparison: the smallest shift since the last check counts as movement.
    const bool moved = (here - lastPos).Length() != 0.0f;
    bool near = false;
    // An object at rest is silent anyway, so the search for the hero, which may scan the whole
    // scene, is skipped.
    if (moved) {
        if (const platform::SceneObject* hero = FindHero(GetScene(), m_hero)) {
            const platform::Vec3 h = hero->GetTransform().Position();
            // Depth is ignored here, unlike in CheckingPlayer: an offset of (3, 4, 10) counts as 5
            // here and as about 11.2 there. At exactly `playDistancePlayer` the sound is off.
            near = std::hypot(h.x - here.x, h.y - here.y) < playDistancePlayer;
        }
    }
    if (platform::AudioSource* source = soundScr.Get()) source->volume = moved && near ? volume : 0.0f;
    // Stored on every check, so movement is measured from the previous check and not from where
    // the sound last played.
    lastPos = here;
}

void PlaySoundWhenPlayerInRange::Describe(platform::TypeInfo<PlaySoundWhenPlayerInRange>& type) {
    type.Field("volume", &PlaySoundWhenPlayerInRange::volume)
        .Field("movingSound", &PlaySoundWhenPlayerInRange::movingSound)
        .Field("playDistancePlayer", &PlaySoundWhenPlayerInRange::playDistancePlayer)
        .Op("CheckingPlayer", &PlaySoundWhenPlayerInRange::CheckingPlayer);
}

void PlaySoundWhenPlayerInRange::OnFirstFrame() {
    soundScr = &AddSilentLoop(*this, movingSound);
    InvokeRepeating("CheckingPlayer", 0.0f, kCheckInterval);
}

void PlaySoundWhenPlayerInRange::CheckingPlayer() {
    bool near = false;
    // With no active hero in the scene `near` stays false and the loop is silent.
    if (const platform::SceneObject* hero = FindHero(GetScene(), m_hero))
        near = (hero->GetTransform().Position() - GetTransform().Position()).Length() < playDistancePlayer;
    if (platform::AudioSource* source = soundScr.Get()) source->volume = near ? volume : 0.0f;
}

void Sound3DObject::Describe(platform::TypeInfo<Sound3DObject>& type) {
    type.Field("loop3DSound", &Sound3DObject::loop3DSound);
}

void Sound3DObject::OnFirstFrame() {
    ascr = GetComponent<platform::AudioSource>();
    platform::AudioSource* source = ascr.Get();
    if (!source) {
        GetLog().Warning("Sound3DObject on \"" + Object().Name() + "\": no audio source to play on");
        return;
    }
    // Volume, pitch and looping are left as the source has them.
    source->clip = loop3DSound;
    source->Play();
}
