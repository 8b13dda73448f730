#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {
class Log;
}

struct SdlMixerOptions {
    /// Everything plays at volume 0 (timing is kept): the `--mute` switch.
    bool mute = false;
    /// Output rate in Hz and the device buffer in sample frames.
    int frequency = 48000;
    int bufferFrames = 1024;
    /// Mixing channels to start with; more are added as one-shots pile up, up to `maxChannels`.
    int channels = 32;
    int maxChannels = 256;
};

/// Plays voices through SDL_mixer. Streamed voices (music) use the mixer's one music stream while
/// it is free and a channel otherwise; every other voice gets a channel of its own, so overlapping
/// one-shots keep independent volumes. Decoded clips are cached per file and pitch.
///
/// Pitch is done by resampling the decoded clip once per pitch (to 1/100), so a pitch change
/// applies from the voice's next start; the music stream ignores pitch. Looping switched on while
/// a voice plays takes effect at its end; switched off, the voice ends after the current pass.
/// A clip that cannot be opened (or was made in code) plays silently for its length, so the game
/// keeps the same timing with or without a working device.
///
/// Every call on the game thread; no mixer callbacks are used.
class SdlMixerBackend final : public platform::AudioBackend {
public:
    /// Opens the audio device and the mixer. Null when there is no device; the reason goes to `log`.
    static std::unique_ptr<SdlMixerBackend> Open(const SdlMixerOptions& options, platform::Log* log);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Start(platform::VoiceId id, const platform::Voice& voice) override;
    void Update(platform::VoiceId id, const platform::Voice& voice) override;
    void Stop(platform::VoiceId id) override;
    [[nodiscard]] bool IsPlaying(platform::VoiceId id) const override;
    void Advance(float unscaledSeconds) override;

    /// Silences (or restores) everything at once; voices keep playing.
    void SetMuted(bool muted);
    [[nodiscard]] bool Muted() const { return m_muted; }

    // --- What tests and diagnostics read ----------------------------------------------------
    /// The mixer channel of a voice; -1 on the music stream, when silent, or unknown.
    [[nodiscard]] int ChannelOf(platform::VoiceId id) const;
    [[nodiscard]] bool OnMusicStream(platform::VoiceId id) const;
    /// The volume the mixer holds for the voice now, 0..128 (-1 when unknown or silent).
    [[nodiscard]] int MixerVolume(platform::VoiceId id) const;
    [[nodiscard]] int ChannelCount() const { return static_cast<int>(m_channelOwner.size()); }

private:
    struct Playing {
        platform::Voice voice;
        int channel = -1;
        bool stream = false;
        bool silent = false;
        bool loopedPlay = false;  // the mixer was told to loop
        double elapsed = 0.0;
        double stopAt = -1.0;  // looping switched off: the end of the current pass
    };
    struct Cached {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> samples;  // resampled copies own their data
    };

    SdlMixerBackend(const SdlMixerOptions& options, platform::Log* log);
    Mix_Chunk* Chunk(const platform::AudioClip& clip, float pitch);
    _Mix_Music* Music(const platform::AudioClip& clip);
    int FreeChannel();
    void Release(Playing& p);
    void ApplyVolume(const Playing& p) const;
    bool Play(Playing& p);
    void Warn(const std::string& file, const std::string& what);

    SdlMixerOptions m_options;
    platform::Log* m_log = nullptr;
    bool m_muted = false;
    int m_deviceFrequency = 0;
    int m_deviceChannels = 0;
    std::unordered_map<platform::VoiceId, Playing> m_voices;
    std::vector<platform::VoiceId> m_channelOwner;  // 0: free
    platform::VoiceId m_streamOwner = 0;
    std::map<std::pair<std::string, int>, std::unique_ptr<Cached>> m_chunks;
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, bool> m_warned;
};
