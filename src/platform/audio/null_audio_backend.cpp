#include "platform/audio/null_audio_backend.h"

#include <algorithm>

namespace platform {

namespace {
// A clip that ends within this much of a tick boundary ends on that tick, so float frame times
// that add up to 0.4999999 still end a half-second clip after 30 ticks of 1/60 s.
constexpr double kEndSlack = 1e-6;
constexpr float kMinPitch = 0.01f;
}  // namespace

double NullAudioBackend::Duration(const Voice& voice) {
    return static_cast<double>(voice.clip.Length()) / std::max(voice.pitch, kMinPitch);
}

void NullAudioBackend::Start(VoiceId id, const Voice& voice) {
    if (FindLive(id)) Stop(id);
    VoiceRecord r;
    r.id = id;
    r.clip = std::string(voice.clip.Name());
    r.started = voice;
    r.current = voice;
    r.startTime = m_now;
    m_live.push_back(std::move(r));
    if (voice.oneShot) {
        ++m_oneShotTotal;
        ++m_oneShotCounts[std::string(voice.clip.Name())];
    }
}

void NullAudioBackend::Update(VoiceId id, const Voice& voice) {
    if (VoiceRecord* r = FindLive(id)) {
        // The clip cannot change under a playing voice; only how it sounds.
        AudioClipRef keep = r->current.clip;
        r->current = voice;
        r->current.clip = std::move(keep);
    }
}

void NullAudioBackend::Stop(VoiceId id) {
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        if (m_live[i].id == id) {
            End(i);
            return;
        }
    }
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    return std::any_of(m_live.begin(), m_live.end(), [id](const VoiceRecord& r) { return r.id == id; });
}

void NullAudioBackend::Advance(float unscaledSeconds) {
    const double dt = std::max(0.0f, unscaledSeconds);
    m_now += dt;
    for (std::size_t i = 0; i < m_live.size();) {
        VoiceRecord& r = m_live[i];
        r.elapsed += dt;
        if (!r.current.loop && r.elapsed + kEndSlack >= Duration(r.current)) {
            End(i);
        } else {
            ++i;
        }
    }
}

void NullAudioBackend::End(std::size_t liveIndex) {
    VoiceRecord r = std::move(m_live[liveIndex]);
    m_live.erase(m_live.begin() + static_cast<std::ptrdiff_t>(liveIndex));
    r.playing = false;
    m_ended.push_back(std::move(r));
    while (m_ended.size() > historyLimit)
        m_ended.pop_front();
}

NullAudioBackend::VoiceRecord* NullAudioBackend::FindLive(VoiceId id) {
    for (VoiceRecord& r : m_live) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

const NullAudioBackend::VoiceRecord* NullAudioBackend::Find(VoiceId id) const {
    for (const VoiceRecord& r : m_live) {
        if (r.id == id) return &r;
    }
    for (const VoiceRecord& r : m_ended) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

std::vector<NullAudioBackend::VoiceRecord> NullAudioBackend::History() const {
    std::vector<VoiceRecord> all(m_ended.begin(), m_ended.end());
    all.insert(all.end(), m_live.begin(), m_live.end());
    std::sort(all.begin(), all.end(), [](const VoiceRecord& a, const VoiceRecord& b) { return a.id < b.id; });
    return all;
}

std::vector<const NullAudioBackend::VoiceRecord*> NullAudioBackend::Playing() const {
    std::vector<const VoiceRecord*> out;
    for (const VoiceRecord& r : m_live)
        out.push_back(&r);
    return out;
}

std::vector<const NullAudioBackend::VoiceRecord*> NullAudioBackend::PlayingOn(std::uint64_t sourceId) const {
    std::vector<const VoiceRecord*> out;
    for (const VoiceRecord& r : m_live) {
        if (r.current.sourceId == sourceId) out.push_back(&r);
    }
    return out;
}

bool NullAudioBackend::IsClipPlaying(std::string_view clip) const {
    return std::any_of(m_live.begin(), m_live.end(), [clip](const VoiceRecord& r) { return r.clip == clip; });
}

int NullAudioBackend::OneShotCount(std::string_view clip) const {
    if (clip.empty()) return m_oneShotTotal;
    auto it = m_oneShotCounts.find(clip);
    return it == m_oneShotCounts.end() ? 0 : it->second;
}

std::vector<NullAudioBackend::VoiceRecord> NullAudioBackend::OneShots() const {
    std::vector<VoiceRecord> out;
    for (VoiceRecord& r : History()) {
        if (r.started.oneShot) out.push_back(std::move(r));
    }
    return out;
}

void NullAudioBackend::ClearHistory() {
    m_ended.clear();
    m_oneShotCounts.clear();
    m_oneShotTotal = 0;
}

}  // namespace platform
