/*
 * Turns play calls and field values into voices. Play and PlayOneShot only note what is wanted and
 * register with the service; at the end of the tick Sync starts it, using the fields as they stand
 * then. For each sounding voice the source keeps the last Voice it sent, and sends an update only
 * when the fields or attenuation differ. Stop is the exception to the waiting: it clears pending
 * plays and ends sounding voices at once.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_service.h"
#include "platform/core/scene_object.h"

namespace platform {

void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("streamed", &AudioSource::streamed)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}

AudioService& AudioSource::Service() const {
    // Installs a headless service if the engine has none, so callers need no null check.
    return AudioService::Of(GetEngine());
}

std::uint64_t AudioSource::SourceId() const {
    if (m_sourceId == 0) m_sourceId = Service().NewSourceId();
    return m_sourceId;
}

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled();
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    m_playPending = true;
    // The clip is fixed at the call, while volume, pitch and the rest are read in Sync. A second
    // Play in the same tick replaces the first, so one voice starts.
    m_pendingClip = clip;
    Service().Track(*this);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    // True on first use only, since clearing the lists keeps their capacity.
    if (m_pendingShots.capacity() == 0) {
        // A source that plays one-shots usually plays several at once sooner or later (a shared
        // effects source above all); room for a few up front keeps play from growing the lists.
        constexpr std::size_t kShotsAtOnce = 8;
        m_pendingShots.reserve(kShotsAtOnce);
        m_shots.reserve(kShotsAtOnce);
    }
    m_pendingShots.push_back({oneShot, std::max(0.0f, volumeScale)});
    Service().Track(*this);
}

void AudioSource::Stop() {
    // Pending plays have no voice yet, so dropping them here means the backend never hears of
    // them.
    m_playPending = false;
    m_pendingClip = {};
    m_pendingShots.clear();
    // With nothing sounding there is no need to reach for the service, which could otherwise be
    // installed just to stop nothing.
    if (m_voice == 0 && m_shots.empty()) return;
    AudioService& service = Service();
    if (m_voice != 0) service.Stop(m_voice);
    m_voice = 0;
    for (const ShotVoice& s : m_shots)
        service.Stop(s.id);
    m_shots.clear();
}

bool AudioSource::isPlaying() const {
    // A pending play counts, so this is true right after Play although no voice exists until the
    // tick ends.
    return m_playPending || (m_voice != 0 && Service().IsPlaying(m_voice));
}

int AudioSource::OneShotsPlaying() const {
    // Shots waiting for the end of the tick count as playing too.
    int n = static_cast<int>(m_pendingShots.size());
    if (m_shots.empty()) return n;
    const AudioService& service = Service();
    for (const ShotVoice& s : m_shots)
        n += service.IsPlaying(s.id) ? 1 : 0;
    return n;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    // Pending plays go as well, so enabling again resumes nothing; playOnEnable starts the clip
    // afresh.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

Voice AudioSource::MakeVoice(const AudioClipRef& what, float scale, bool isOneShot, float attenuation) const {
    Voice v;
    v.clip = what;
    // Passed on unclamped; Voice::Gain limits the product.
    v.volume = volume;
    v.volumeScale = scale;
    v.attenuation = attenuation;
    v.pitch = pitch;
    // Looping and streaming belong to the source's own clip, so a one-shot from a looping source
    // still ends.
    v.loop = loop && !isOneShot;
    v.mute = mute;
    v.oneShot = isOneShot;
    v.streamed = streamed && !isOneShot;
    v.sourceId = SourceId();
    return v;
}

// Every voice of every sounding source is checked each tick, and building a Voice to compare
// copies its clip reference (an atomic count up and down). The fields are those MakeVoice sets,
// compared as Voice's operator== compares them; the clip is the applied one by construction.
bool AudioSource::StillApplies(const Voice& applied, float scale, bool isOneShot, float attenuation) const {
    // Exact float comparison works because the applied values are plain copies. A field added to
    // MakeVoice must be compared here too, or changes to it alone would not reach the backend.
    return applied.volume == volume && applied.volumeScale == scale && applied.attenuation == attenuation &&
           applied.pitch == pitch && applied.loop == (loop && !isOneShot) && applied.mute == mute &&
           applied.oneShot == isOneShot && applied.streamed == (streamed && !isOneShot) &&
           applied.sourceId == SourceId();
}

bool AudioSource::Sync(AudioService& service, float attenuation) {
    if (m_playPending) {
        m_playPending = false;
        // Playing again replaces the old voice with a new id, which restarts the clip from its
        // beginning.
        if (m_voice != 0) service.Stop(m_voice);
        m_applied = MakeVoice(m_pendingClip, 1.0f, false, attenuation);
        m_pendingClip = {};
        m_voice = service.Start(m_applied);
    } else if (m_voice != 0) {
        if (!service.IsPlaying(m_voice)) {
            // Ended on its own: forgetting the id lets the source go idle.
            m_voice = 0;
        } else if (!StillApplies(m_applied, 1.0f, false, attenuation)) {
            // Reuses the clip that was started, so assigning another to the field has no effect
            // until the next Play.
            m_applied = MakeVoice(m_applied.clip, 1.0f, false, attenuation);
            service.Update(m_voice, m_applied);
        }
    }

    // Ended shots go first, so the loop below compares and updates only those still playing.
    std::erase_if(m_shots, [&](const ShotVoice& s) { return !service.IsPlaying(s.id); });
    for (ShotVoice& s : m_shots) {
        // Each shot keeps the scale it was played with but follows the source's present volume,
        // pitch and mute.
        if (!StillApplies(s.applied, s.applied.volumeScale, true, attenuation)) {
            s.applied = MakeVoice(s.applied.clip, s.applied.volumeScale, true, attenuation);
            service.Update(s.id, s.applied);
        }
    }
    // Started after the update pass, as new voices already carry the current values.
    for (PendingShot& p : m_pendingShots) {
        ShotVoice s;
        s.applied = MakeVoice(p.clip, p.scale, true, attenuation);
        s.id = service.Start(s.applied);
        m_shots.push_back(std::move(s));
    }
    m_pendingShots.clear();
    // False makes the service stop tracking this source until it plays again.
    return m_voice != 0 || !m_shots.empty();
}

void AudioListener::OnEnable() {
    AudioService::Of(GetEngine()).ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    // The service reads its list from the back, so hearing returns to the listener enabled before
    // this one, if any.
    AudioService::Of(GetEngine()).ListenerDisabled(*this);
}

}  // namespace platform
