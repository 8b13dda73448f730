/*
 * Plays a level's ambience through two cooperating behaviours, each with a single registered
 * instance. Set-up takes the audio source and starts a one-second wait, after which the level
 * number picks the clip. SoundPlayer supplies the default clip on its own first frame; it is read
 * only when the wait ends, so either first frame may come first. From then on the music switch is
 * applied through the source's mute flag every frame.
 */
#include "audio/custom_sound_manger.h"

#include "game/global_value.h"
#include "game/instance.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

void CustomSoundManger::Describe(platform::TypeInfo<CustomSoundManger>& type) {
    type.Field("Clip", &CustomSoundManger::Clip)
        .Field("audio", &CustomSoundManger::audio)
        .Op("FirstFrameSetup", &CustomSoundManger::FirstFrameSetup)
        .Op("wiatforsec", &CustomSoundManger::wiatforsec)
        .Op("darkroom", &CustomSoundManger::darkroom)
        .Op("darkroomquit", &CustomSoundManger::darkroomquit)
        .Op("PlayAudio", &CustomSoundManger::PlayAudio);
}

void CustomSoundManger::OnCreate() {
    if (!RegisterIfFirst(instance, *this)) GetScene().Destroy(Object());
}

void CustomSoundManger::OnFirstFrame() {
    FirstFrameSetup();
}

void CustomSoundManger::FirstFrameSetup() {
    audioplayer = GetComponent<platform::AudioSource>();
    StartSequence(wiatcall());
    // Assigned without the first-copy check of SoundPlayer::OnCreate, so each set-up points the
    // instance at the component on this object.
    SoundPlayer::Instance = GetComponent<SoundPlayer>();
}

platform::Sequence CustomSoundManger::wiatcall() {
    // The game manager runs this for us after a continue; we may be gone when it resumes.
    const platform::Ref<CustomSoundManger> self(this);
    co_await platform::WaitForSeconds{1.0f};
    if (CustomSoundManger* alive = self.Get()) alive->wiatforsec();
}

platform::AudioClipRef CustomSoundManger::Entry(std::size_t index) const {
    // A designer list shorter than eight entries plays nothing for the missing levels.
    return index < audio.size() ? audio[index] : platform::AudioClipRef{};
}

void CustomSoundManger::wiatforsec() {
    platform::AudioSource* source = audioplayer.Get();
    if (!source) {
        GetLog().Warning("CustomSoundManger on \"" + Object().Name() +
                         "\": no audio source for the ambience");
        return;
    }
    source->SetEnabled(true);
    // Only the exact numbers match: level 30 takes entry 2, while level 31 takes the default clip.
    // Levels 10 to 60 set no volume and keep whatever the source already has.
    switch (GlobalValue::levelPlaying) {
        case 10:
            source->clip = Entry(0);
            break;
        case 20:
            source->clip = Entry(1);
            break;
        case 30:
            source->clip = Entry(2);
            break;
        case 40:
            source->clip = Entry(3);
            break;
        case 50:
            source->clip = Entry(4);
            break;
        case 60:
            source->clip = Entry(5);
            break;
        case 70:
            source->clip = Entry(6);
            source->volume = 0.2f;
            break;
        default:
            source->clip = Clip;
            source->volume = 0.4f;
            break;
    }
    source->Play();
    GetLog().Info("call it ");
}

// Switches at once, without the wait, and leaves the volume as it is.
void CustomSoundManger::darkroom() {
    if (platform::AudioSource* source = audioplayer.Get()) {
        source->clip = Entry(7);
        source->Play();
    }
}

// The former clip is not remembered; the level number picks it afresh. On level 30, entry 7 gives
// way to entry 2.
void CustomSoundManger::darkroomquit() {
    if (platform::AudioSource* source = audioplayer.Get()) source->Stop();
    FirstFrameSetup();
}

void CustomSoundManger::PlayAudio() {
    if (platform::AudioSource* source = audioplayer.Get()) source->Play();
}

void CustomSoundManger::OnUpdate() {
    // Read every frame, so a change of the switch needs no notification. Muting leaves the clip
    // and its playback state in place, where stopping would need a new start.
    if (platform::AudioSource* source = audioplayer.Get()) source->mute = !GlobalValue::isMusic;
}

void SoundPlayer::Describe(platform::TypeInfo<SoundPlayer>& type) {
    type.Field("Audio", &SoundPlayer::Audio);
}

void SoundPlayer::OnCreate() {
    if (!RegisterIfFirst(Instance, *this)) GetScene().Destroy(Object());
}

void SoundPlayer::OnFirstFrame() {
    CustomSoundManger* ambience = CustomSoundManger::instance.Get();
    if (!ambience) {
        GetLog().Warning("CustomSoundManger.instance is null. Make sure it is properly set.");
        return;
    }
    // Its own first frame may not have come yet: the source it would take is the one to start.
    platform::AudioSource* source = ambience->audioplayer.Get();
    if (!source) source = ambience->GetComponent<platform::AudioSource>();
    // Starts whatever clip the source holds at this moment, not `Audio`.
    if (source) source->Play();
    // Only stored here: the source gets this clip when `wiatforsec` reaches its default case, so
    // levels 10, 20 and so on up to 70 do not use it.
    ambience->Clip = Audio;
}
