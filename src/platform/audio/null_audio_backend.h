#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace platform {

/// The headless backend: plays nothing, but keeps time like a real one (a voice ends when its clip
/// would have, at its pitch, in unscaled time) and records what was played for tests and traces.
class NullAudioBackend final : public AudioBackend {
public:
    /// One voice, as started and as it is now.
    struct VoiceRecord {
        VoiceId id = 0;
        /// The clip's name (held by `started.clip`, so it lives as long as the record).
        std::string_view clip;
        /// Parameters at the start, and the latest ones.
        Voice started;
        Voice current;
        /// Seconds of the backend's clock at the start, and seconds played since.
        double startTime = 0.0;
        double elapsed = 0.0;
        bool playing = true;
    };

    void Start(VoiceId id, const Voice& voice) override;
    void Update(VoiceId id, const Voice& voice) override;
    void Stop(VoiceId id) override;
    [[nodiscard]] bool IsPlaying(VoiceId id) const override;
    void Advance(float unscaledSeconds) override;

    // --- What tests read ---------------------------------------------------------------------
    /// Ended voices kept for `History`; older ones are forgotten (their one-shot counts stay), so
    /// a long headless run does not grow without bound.
    std::size_t historyLimit = 4096;

    /// Every voice started, in start order: the ones playing and the latest ended ones.
    [[nodiscard]] std::vector<VoiceRecord> History() const;
    /// Voices still playing, in start order.
    [[nodiscard]] std::vector<const VoiceRecord*> Playing() const;
    /// Voices of one source still playing.
    [[nodiscard]] std::vector<const VoiceRecord*> PlayingOn(std::uint64_t sourceId) const;
    /// The voice with this id, or null.
    [[nodiscard]] const VoiceRecord* Find(VoiceId id) const;
    /// True when some playing voice plays the clip named `clip`.
    [[nodiscard]] bool IsClipPlaying(std::string_view clip) const;
    /// How many one-shots of the clip named `clip` have started (all of them with no name).
    [[nodiscard]] int OneShotCount(std::string_view clip = {}) const;
    /// One-shots in `History`, in start order.
    [[nodiscard]] std::vector<VoiceRecord> OneShots() const;
    /// Seconds the backend has advanced.
    [[nodiscard]] double Now() const { return m_now; }
    /// Forgets ended voices and one-shot counts (voices still playing stay).
    void ClearHistory();

private:
    VoiceRecord* FindLive(VoiceId id);
    std::vector<VoiceRecord>::iterator LiveAt(VoiceId id);
    [[nodiscard]] std::vector<VoiceRecord>::const_iterator LiveAt(VoiceId id) const;
    void Retire(VoiceRecord&& record);
    /// Puts the oldest ended voice first again (the history is a ring once full).
    void Unwrap();
    template <class F>
    void ForEachEnded(F&& f) const;
    [[nodiscard]] static double Duration(const Voice& voice);

    std::vector<VoiceRecord> m_live;     // sorted by id
    mutable std::size_t m_liveHint = 0;  // where the last look-up in m_live ended
    // The latest ended voices, at most historyLimit; once full a ring whose oldest entry is at
    // m_endedHead, so retiring a voice overwrites a slot instead of allocating one.
    std::vector<VoiceRecord> m_ended;
    std::size_t m_endedHead = 0;
    std::map<std::string, int, std::less<>> m_oneShotCounts;
    int m_oneShotTotal = 0;
    double m_now = 0.0;
};

}  // namespace platform
