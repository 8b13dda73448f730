#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

/// The sound service of a scene: a looping music channel that plays one clip at a time and an
/// effects channel on which one-shots overlap freely. Everything that makes sound goes through
/// the static `Instance`; the static operations do nothing while no live service is registered.
class SoundManager final : public platform::Behaviour {
public:
    static inline platform::Ref<SoundManager> Instance;

    platform::AudioClipRef beginSoundInMainMenu;
    platform::AudioClipRef musicsMenu;
    platform::AudioClipRef musicWorldChoose;
    /// The current level's music; the game start replaces it with the level's clip.
    platform::AudioClipRef musicsGame;
    /// What the music switch restores the music channel's volume to.
    float musicsGameVolume = 0.5f;
    platform::AudioClipRef musicFinishPanel;
    platform::AudioClipRef soundUpgrade;
    platform::AudioClipRef soundNotEnoughCoin;
    platform::AudioClipRef soundClick;
    platform::AudioClipRef soundGamefinish;
    platform::AudioClipRef soundGameover;
    /// Created with the service: loops, starts at volume 0.5.
    platform::Ref<platform::AudioSource> musicAudio;
    platform::Ref<platform::AudioSource> soundFx;

    static void Describe(platform::TypeInfo<SoundManager>& type);

    /// The music channel's volume (0 without a service); writing it sets the channel's volume.
    [[nodiscard]] static float MusicVolume();
    static void MusicVolume(float value);
    /// The effects channel's volume (0 without a service); it also scales every PlaySfx.
    [[nodiscard]] static float SoundVolume();
    static void SoundVolume(float value);

    /// Stops the music channel and plays its clip again from the start.
    static void ResetMusic();
    /// Mutes (true) or unmutes the music channel; the clip keeps playing silently.
    void PauseMusic(bool isPause);
    /// PlaySfx(soundClick, 1).
    static void Click();
    /// Plays `musicsGame` on the music channel.
    static void PlayGameMusic();

    /// One-shots on the effects channel at volume scale SoundVolume (× `volume`).
    static void PlaySfx(const platform::AudioClipRef& clip);
    static void PlaySfx(const platform::AudioClipRef& clip, float volume);
    /// One entry chosen uniformly at random; nothing for an empty list.
    static void PlaySfx(const std::vector<platform::AudioClipRef>& clips);
    static void PlaySfx(const std::vector<platform::AudioClipRef>& clips, float volume);

    /// Sets the music channel's looping, then plays `clip` on it from the beginning.
    static void PlayMusic(const platform::AudioClipRef& clip, bool loop);
    /// Plays `clip` on the music channel; `volume` does not change the channel's volume.
    static void PlayMusic(const platform::AudioClipRef& clip, float volume);

    /// On the music channel: logs "assign new clip <name>", makes `clip` its clip and starts it
    /// from the beginning. On any other source: one-shot at volume scale SoundVolume. Nothing
    /// without a clip or a source.
    void PlaySound(const platform::AudioClipRef& clip, platform::AudioSource* audioOut);
    /// The same without the log line; one-shots at volume scale SoundVolume × `volume`.
    void PlaySound(const platform::AudioClipRef& clip, platform::AudioSource* audioOut, float volume);
    /// Makes `Audio` the music channel's clip without starting it.
    void AudioClipChange(const platform::AudioClipRef& Audio);
    /// Starts the music channel's current clip.
    void PlayAudio();

private:
    void OnCreate() override;
};
