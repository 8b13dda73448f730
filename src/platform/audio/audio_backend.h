#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace platform {

/// Names one sound being played; never 0, never reused within an engine.
using VoiceId = std::uint64_t;

/// Everything a backend needs to play one sound.
struct Voice {
    AudioClipRef clip;
    /// The source's volume (0..1) and the one-shot's scale (>= 0; 1 for a source's own clip).
    float volume = 1.0f;
    float volumeScale = 1.0f;
    /// Distance fade from the listener, 0..1 (1 when the source is not spatial).
    float attenuation = 1.0f;
    /// Playback speed and pitch together, > 0.
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    /// A long clip the backend may stream (see `AudioSource::streamed`).
    bool streamed = false;
    /// The `AudioSource::SourceId` that plays it.
    std::uint64_t sourceId = 0;

    /// What is heard: 0 when muted, else volume × scale × attenuation, clamped to 0..1.
    [[nodiscard]] float Gain() const;
    bool operator==(const Voice&) const = default;
};

/// Where sound goes: SDL_mixer in the app, a recorder headless. Every call is made on the game
/// thread, by `AudioService` only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `voice` from the clip's beginning. A clip the backend cannot play still counts as
    /// playing for its length, so game timing never depends on the output device.
    virtual void Start(VoiceId id, const Voice& voice) = 0;
    /// New volume, mute, loop, pitch or attenuation for a playing voice (the clip stays).
    virtual void Update(VoiceId id, const Voice& voice) = 0;
    /// Ends a voice at once. Unknown or ended ids are ignored.
    virtual void Stop(VoiceId id) = 0;
    /// False once the voice has ended (reached its end without looping, or stopped).
    [[nodiscard]] virtual bool IsPlaying(VoiceId id) const = 0;
    /// Once per tick, after the tick's starts and updates: `unscaledSeconds` of real time passed.
    virtual void Advance(float unscaledSeconds) = 0;
};

/// Where `std::lower_bound` over `records` (sorted by their rising `member`) puts `id`, trying the
/// place of the last answer, `hint`, and the one after it first: voices are asked after in rising
/// id order (a source's own, the service's sweep), so most answers are found there. The answer is
/// lower_bound's in every case; `hint` is left at it.
template <class Records, class Member>
[[nodiscard]] auto HintedLowerBound(Records& records, Member member, std::size_t& hint, VoiceId id) {
    const std::size_t n = records.size();
    for (const std::size_t h : {hint, hint + 1}) {
        if (h <= n && (h == n || records[h].*member >= id) && (h == 0 || records[h - 1].*member < id)) {
            hint = h;
            return records.begin() + static_cast<std::ptrdiff_t>(h);
        }
    }
    const auto it = std::lower_bound(records.begin(), records.end(), id,
                                     [member](const auto& r, VoiceId want) { return r.*member < want; });
    hint = static_cast<std::size_t>(it - records.begin());
    return it;
}

}  // namespace platform
