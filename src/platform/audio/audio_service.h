#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace platform {

class AudioListener;
class AudioSource;
class NullAudioBackend;

/// The engine's audio output: owns the backend, hands out voice ids and, at the end of every tick,
/// brings each source's voices up to date with its fields and advances the backend by the tick's
/// unscaled time. An engine service; every call is made on the game thread.
class AudioService final : public EngineSystem {
public:
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    /// Installs `backend` as the engine's audio output (replacing a previous one, whose voices are
    /// forgotten). Call between ticks, best before the first scene loads.
    static AudioService& Install(Engine& engine, std::unique_ptr<AudioBackend> backend);
    /// The engine's audio service; a headless one (`NullAudioBackend`) is installed on first use.
    static AudioService& Of(Engine& engine);

    [[nodiscard]] AudioBackend& Backend() { return *m_backend; }
    /// The backend as the headless recorder, or null when another backend is installed.
    [[nodiscard]] NullAudioBackend* Null();

    // Used by AudioSource and AudioListener.
    [[nodiscard]] std::uint64_t NewSourceId() { return ++m_lastSourceId; }
    [[nodiscard]] VoiceId Start(const Voice& voice);
    void Update(VoiceId id, const Voice& voice);
    void Stop(VoiceId id);
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    /// `source` has something pending or playing and must be synced at the end of ticks.
    void Track(AudioSource& source);
    void ListenerEnabled(AudioListener& listener);
    void ListenerDisabled(AudioListener& listener);
    /// 0..1 fade of a spatial source at `position` (1 without a listener).
    [[nodiscard]] float Attenuation(const AudioSource& source) const;

    void OnEndOfTick(Scene& scene) override;

private:
    struct Tracked {
        Ref<AudioSource> source;
        std::uint64_t id = 0;
    };

    Engine* m_engine = nullptr;
    std::unique_ptr<AudioBackend> m_backend;
    std::uint64_t m_generation = 1;  // which service a source is tracked by (0: none)
    std::uint64_t m_lastSourceId = 0;
    VoiceId m_lastVoice = 0;
    std::vector<Tracked> m_tracked;
    struct VoiceOwner {
        VoiceId voice = 0;
        std::uint64_t source = 0;
    };
    [[nodiscard]] std::vector<VoiceOwner>::const_iterator OwnerOf(VoiceId id) const;

    // Which source each live voice belongs to, so a source that vanished without its teardown
    // hooks (never created, torn down with its engine) cannot leave a voice sounding. Sorted by
    // voice id (ids rise, so a start appends): a few dozen voices at most, and no node per voice.
    std::vector<VoiceOwner> m_voiceSource;
    mutable std::size_t m_ownerHint = 0;          // where the last look-up in m_voiceSource ended
    std::vector<Ref<AudioListener>> m_listeners;  // last enabled wins
};

}  // namespace platform
