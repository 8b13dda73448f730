#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

/// The level's ambience player, on the scene object named "CustomSounds": picks the ambience by
/// level number a second after it is set up, switches to the dark-room ambience and back, and
/// follows the music switch. The first live copy wins; a second destroys its own scene object.
class CustomSoundManger final : public platform::Behaviour {
public:
    static inline platform::Ref<CustomSoundManger> instance;

    /// The level's default ambience, handed over by `SoundPlayer`.
    platform::AudioClipRef Clip;
    /// Index 0-6: ambience of the levels 10, 20, ..., 70; index 7: the dark rooms.
    std::vector<platform::AudioClipRef> audio = std::vector<platform::AudioClipRef>(8);
    /// The audio source of this scene object, taken at set-up.
    platform::Ref<platform::AudioSource> audioplayer;

    static void Describe(platform::TypeInfo<CustomSoundManger>& type);

    /// The first-frame set-up, which the hero and `darkroomquit` run again: takes the source,
    /// starts `wiatcall` and registers this object's `SoundPlayer`.
    void FirstFrameSetup();
    /// Waits 1 second of game time, then `wiatforsec`. Whoever starts it owns it (the game manager
    /// does after a continue); it does nothing if this player is gone by then.
    platform::Sequence wiatcall();
    /// Enables the source and starts the ambience of `GlobalValue::levelPlaying`; logs "call it ".
    void wiatforsec();
    /// Entering a dark room: the dark-room ambience (entry 7).
    void darkroom();
    /// Leaving it: stops the source and sets up again (the level ambience returns 1 s later).
    void darkroomquit();
    void PlayAudio();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    [[nodiscard]] platform::AudioClipRef Entry(std::size_t index) const;
};

/// The ambience of this level scene, on the "CustomSounds" object; gives it to the ambience player
/// on its first frame. The first live copy wins; a second destroys its own scene object.
class SoundPlayer final : public platform::Behaviour {
public:
    static inline platform::Ref<SoundPlayer> Instance;

    platform::AudioClipRef Audio;

    static void Describe(platform::TypeInfo<SoundPlayer>& type);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
};
