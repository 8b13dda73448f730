/*
 * Routes music and effects through two audio sources that the registered service adds to its own
 * object. The static calls look up `Instance` and hand over to the PlaySound overloads, which
 * compare the target source with `musicAudio`: the music source has its clip replaced and
 * restarted, while another source gets a one-shot that can overlap earlier ones. Volume and loop
 * state live on the sources themselves, so before OnCreate has run the getters report 0 and the
 * setters change nothing.
 */
#include "audio/sound_manager.h"

#include <string>

#include "game/instance.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/time/random.h"

void SoundManager::Describe(platform::TypeInfo<SoundManager>& type) {
    type.Field("beginSoundInMainMenu", &SoundManager::beginSoundInMainMenu)
        .Field("musicsMenu", &SoundManager::musicsMenu)
        .Field("musicWorldChoose", &SoundManager::musicWorldChoose)
        .Field("musicsGame", &SoundManager::musicsGame)
        .Field("musicsGameVolume", &SoundManager::musicsGameVolume)
        .Field("musicFinishPanel", &SoundManager::musicFinishPanel)
        .Field("soundUpgrade", &SoundManager::soundUpgrade)
        .Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
        .Field("soundClick", &SoundManager::soundClick)
        .Field("soundGamefinish", &SoundManager::soundGamefinish)
        .Field("soundGameover", &SoundManager::soundGameover)
        .Op("PauseMusic", &SoundManager::PauseMusic)
        .Op("PlayAudio", &SoundManager::PlayAudio);
}

void SoundManager::OnCreate() {
    // When registration is refused, the whole object is destroyed before any source is added, so a
    // second service never brings a second music channel.
    if (!RegisterIfFirst(Instance, *this)) {
        GetScene().Destroy(Object());
        return;
    }
    platform::AudioSource& music = Object().AddComponent<platform::AudioSource>();
    music.loop = true;
    music.volume = 0.5f;
    music.streamed = true;
    // PlaySound later recognises the music channel by comparing against this reference.
    musicAudio = &music;
    soundFx = &Object().AddComponent<platform::AudioSource>();
}

float SoundManager::MusicVolume() {
    const SoundManager* self = Instance.Get();
    const platform::AudioSource* music = self ? self->musicAudio.Get() : nullptr;
    return music ? music->volume : 0.0f;
}

void SoundManager::MusicVolume(float value) {
    SoundManager* self = Instance.Get();
    if (platform::AudioSource* music = self ? self->musicAudio.Get() : nullptr) music->volume = value;
}

float SoundManager::SoundVolume() {
    const SoundManager* self = Instance.Get();
    const platform::AudioSource* fx = self ? self->soundFx.Get() : nullptr;
    return fx ? fx->volume : 0.0f;
}

void SoundManager::SoundVolume(float value) {
    SoundManager* self = Instance.Get();
    if (platform::AudioSource* fx = self ? self->soundFx.Get() : nullptr) fx->volume = value;
}

void SoundManager::ResetMusic() {
    SoundManager* self = Instance.Get();
    if (platform::AudioSource* music = self ? self->musicAudio.Get() : nullptr) {
        music->Stop();
        music->Play();
    }
}

// Touches only `mute`, so a level set through MusicVolume is still there after unmuting.
void SoundManager::PauseMusic(bool isPause) {
    if (platform::AudioSource* music = musicAudio.Get()) music->mute = isPause;
}

void SoundManager::Click() {
    if (const SoundManager* self = Instance.Get()) PlaySfx(self->soundClick, 1.0f);
}

// The second argument is a float, which selects the PlayMusic overload that leaves `loop` as the
// last bool overload or OnCreate set it.
void SoundManager::PlayGameMusic() {
    if (const SoundManager* self = Instance.Get()) PlayMusic(self->musicsGame, self->musicsGameVolume);
}

void SoundManager::PlaySfx(const platform::AudioClipRef& clip) {
    if (SoundManager* self = Instance.Get()) self->PlaySound(clip, self->soundFx.Get());
}

void SoundManager::PlaySfx(const platform::AudioClipRef& clip, float volume) {
    if (SoundManager* self = Instance.Get()) self->PlaySound(clip, self->soundFx.Get(), volume);
}

void SoundManager::PlaySfx(const std::vector<platform::AudioClipRef>& clips) {
    SoundManager* self = Instance.Get();
    if (!self || clips.empty()) return;
    // The index relies on the integer Range excluding its upper bound: three clips give 0, 1 or 2.
    // The empty check above keeps the range from being 0 to 0.
    PlaySfx(clips[static_cast<std::size_t>(self->GetRandom().Range(0, static_cast<int>(clips.size())))]);
}

void SoundManager::PlaySfx(const std::vector<platform::AudioClipRef>& clips, float volume) {
    SoundManager* self = Instance.Get();
    if (!self || clips.empty()) return;
    PlaySfx(clips[static_cast<std::size_t>(self->GetRandom().Range(0, static_cast<int>(clips.size())))],
            volume);
}

void SoundManager::PlayMusic(const platform::AudioClipRef& clip, bool loop) {
    SoundManager* self = Instance.Get();
    if (!self) return;
    // Looping is set before PlaySound starts the clip, so the new clip runs under the new setting
    // from its first moment.
    if (platform::AudioSource* music = self->musicAudio.Get()) music->loop = loop;
    self->PlaySound(clip, self->musicAudio.Get());
}

void SoundManager::PlayMusic(const platform::AudioClipRef& clip, float volume) {
    if (SoundManager* self = Instance.Get()) self->PlaySound(clip, self->musicAudio.Get(), volume);
}

void SoundManager::PlaySound(const platform::AudioClipRef& clip, platform::AudioSource* audioOut) {
    if (!clip || !audioOut) return;
    // The music channel holds one clip, so assigning replaces whatever was playing.
    if (audioOut == musicAudio.Get()) {
        GetLog().Info("assign new clip " + std::string(clip.Name()));
        audioOut->clip = clip;
        audioOut->Play();
        return;
    }
    audioOut->PlayOneShot(clip, SoundVolume());
}

void SoundManager::PlaySound(const platform::AudioClipRef& clip, platform::AudioSource* audioOut,
                             float volume) {
    if (!clip || !audioOut) return;
    if (audioOut == musicAudio.Get()) {
        audioOut->clip = clip;
        audioOut->Play();
        return;
    }
    // The two scales multiply: SoundVolume 0.5 with `volume` 0.7 gives a one-shot scale of 0.35.
    audioOut->PlayOneShot(clip, SoundVolume() * volume);
}

// Pairs with PlayAudio: change the clip here first, then call PlayAudio to hear it.
void SoundManager::AudioClipChange(const platform::AudioClipRef& Audio) {
    if (platform::AudioSource* music = musicAudio.Get()) music->clip = Audio;
}

void SoundManager::PlayAudio() {
    if (platform::AudioSource* music = musicAudio.Get()) music->Play();
}
