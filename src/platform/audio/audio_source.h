#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace platform {

class AudioService;

/// Plays clips from a scene object: one clip of its own (`Play`, `Stop`, `isPlaying`) and any
/// number of overlapping one-shots (`PlayOneShot`). Can be added at run time
/// (`AddComponent<AudioSource>()`).
///
/// Audio runs on unscaled time: time scale 0 neither pauses nor stretches it. Plays and field
/// changes made during a tick reach the backend together at the end of that tick, so a source set
/// up over several statements (play, then loop, then volume 0) starts as it was finally set.
/// Disabling the source or deactivating its object stops everything it plays.
class AudioSource final : public Behaviour {
public:
    AudioClipRef clip;
    /// Gain of everything this source plays, 0..1 (values outside are clamped when applied).
    float volume = 1.0f;
    /// Playback speed and pitch together; 1 is unchanged, > 0.
    float pitch = 1.0f;
    /// The clip started by `Play` starts again at its end. One-shots never loop.
    bool loop = false;
    /// Silences the source while it keeps playing (and keeps its timing).
    bool mute = false;
    /// Becoming enabled on an active object plays `clip`.
    bool playOnEnable = false;
    /// A long clip (music) that a backend may stream instead of holding in memory.
    bool streamed = false;
    /// 0: the same loudness everywhere; 1: fades with the distance to the listener.
    float spatialBlend = 0.0f;
    /// World units: full loudness within `minDistance` (> 0), silent beyond `maxDistance`.
    float minDistance = 1.0f;
    float maxDistance = 50.0f;

    static void Describe(TypeInfo<AudioSource>& type);

    /// Plays `clip` from its start (again, if it plays already). Nothing without a clip, or while
    /// the source is disabled or its object inactive.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once over whatever the source plays, at `volume` × `volumeScale` (>= 0).
    /// Nothing without a clip, or while the source is disabled or its object inactive.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// True from `Play` until the clip ends (never, while it loops) or is stopped. One-shots do not
    /// count.
    [[nodiscard]] bool isPlaying() const;
    /// One-shots of this source still sounding.
    [[nodiscard]] int OneShotsPlaying() const;
    /// Names this source in the backend's voices; unique within an engine, never 0.
    [[nodiscard]] std::uint64_t SourceId() const;

private:
    friend class AudioService;
    struct PendingShot {
        AudioClipRef clip;
        float scale = 1.0f;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] bool CanPlay() const;
    AudioService& Service() const;
    [[nodiscard]] Voice MakeVoice(const AudioClipRef& what, float scale, bool isOneShot,
                                  float attenuation) const;
    /// Whether MakeVoice(applied.clip, ...) would give `applied` again, without building it.
    [[nodiscard]] bool StillApplies(const Voice& applied, float scale, bool isOneShot,
                                    float attenuation) const;
    /// Called by the service at the end of the tick: starts what is pending, pushes field changes,
    /// forgets voices that ended. False once nothing plays or is pending.
    bool Sync(AudioService& service, float attenuation);

    mutable std::uint64_t m_sourceId = 0;  // given on first use: sources added mid-build have no hooks yet
    std::uint64_t m_trackedBy = 0;         // the generation of the service that syncs us
    bool m_playPending = false;
    AudioClipRef m_pendingClip;
    std::vector<PendingShot> m_pendingShots;
    VoiceId m_voice = 0;
    Voice m_applied;  // what the backend last heard for m_voice
    struct ShotVoice {
        VoiceId id = 0;
        Voice applied;
    };
    std::vector<ShotVoice> m_shots;
};

/// Where the player's ears are (normally on the camera). Sources with a spatial blend fade with
/// their distance to the most recently enabled listener, measured in the x-y plane (the camera
/// sits back along z, which must not count).
class AudioListener final : public Behaviour {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
