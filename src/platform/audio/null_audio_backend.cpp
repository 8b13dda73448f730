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

// Live voices are kept sorted by id (the service hands ids out in rising order, so starts append)
// and found by binary search, near the last one found first.
std::vector<NullAudioBackend::VoiceRecord>::iterator NullAudioBackend::LiveAt(VoiceId id) {
    return HintedLowerBound(m_live, &VoiceRecord::id, m_liveHint, id);
}

std::vector<NullAudioBackend::VoiceRecord>::const_iterator NullAudioBackend::LiveAt(VoiceId id) const {
    return HintedLowerBound(m_live, &VoiceRecord::id, m_liveHint, id);
}

void NullAudioBackend::Start(VoiceId id, const Voice& voice) {
    if (FindLive(id)) Stop(id);
    VoiceRecord r;
    r.id = id;
    r.started = voice;
    r.clip = r.started.clip.Name();
    r.current = voice;
    r.startTime = m_now;
    m_live.insert(LiveAt(id), std::move(r));
    if (voice.oneShot) {
        ++m_oneShotTotal;
        auto it = m_oneShotCounts.find(voice.clip.Name());
        if (it == m_oneShotCounts.end())
            it = m_oneShotCounts.emplace(std::string(voice.clip.Name()), 0).first;
        ++it->second;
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
    auto it = LiveAt(id);
    if (it == m_live.end() || it->id != id) return;
    it->playing = false;
    Retire(std::move(*it));
    m_live.erase(it);
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    auto it = LiveAt(id);
    return it != m_live.end() && it->id == id;
}

void NullAudioBackend::Advance(float unscaledSeconds) {
    const double dt = std::max(0.0f, unscaledSeconds);
    m_now += dt;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        VoiceRecord& r = m_live[i];
        r.elapsed += dt;
        if (!r.current.loop && r.elapsed + kEndSlack >= Duration(r.current)) {
            r.playing = false;
            Retire(std::move(r));
        } else {
            if (kept != i) m_live[kept] = std::move(r);
            ++kept;
        }
    }
    m_live.resize(kept);
}

void NullAudioBackend::Unwrap() {
    std::rotate(m_ended.begin(), m_ended.begin() + static_cast<std::ptrdiff_t>(m_endedHead), m_ended.end());
    m_endedHead = 0;
}

void NullAudioBackend::Retire(VoiceRecord&& record) {
    // A limit changed since the ring filled: back to oldest-first, then trimmed from the front.
    if (m_endedHead != 0 && m_ended.size() != historyLimit) Unwrap();
    if (m_ended.size() > historyLimit)
        m_ended.erase(m_ended.begin(),
                      m_ended.begin() + static_cast<std::ptrdiff_t>(m_ended.size() - historyLimit));
    if (historyLimit == 0) return;
    if (m_ended.size() < historyLimit) {
        // Room for the whole history at once: a quiet level would otherwise grow it, and allocate,
        // long after it started.
        constexpr std::size_t kReserve = 4096;
        if (m_ended.capacity() == 0) m_ended.reserve(std::min(historyLimit, kReserve));
        m_ended.push_back(std::move(record));
        return;
    }
    m_ended[m_endedHead] = std::move(record);
    m_endedHead = (m_endedHead + 1) % m_ended.size();
}

template <class F>
void NullAudioBackend::ForEachEnded(F&& f) const {
    for (std::size_t i = m_endedHead; i < m_ended.size(); ++i)
        f(m_ended[i]);
    for (std::size_t i = 0; i < m_endedHead; ++i)
        f(m_ended[i]);
}

NullAudioBackend::VoiceRecord* NullAudioBackend::FindLive(VoiceId id) {
    auto it = LiveAt(id);
    return it != m_live.end() && it->id == id ? &*it : nullptr;
}

const NullAudioBackend::VoiceRecord* NullAudioBackend::Find(VoiceId id) const {
    if (auto it = LiveAt(id); it != m_live.end() && it->id == id) return &*it;
    const VoiceRecord* found = nullptr;
    ForEachEnded([&](const VoiceRecord& r) {
        if (!found && r.id == id) found = &r;
    });
    return found;
}

std::vector<NullAudioBackend::VoiceRecord> NullAudioBackend::History() const {
    std::vector<VoiceRecord> all;
    all.reserve(m_ended.size() + m_live.size());
    ForEachEnded([&](const VoiceRecord& r) { all.push_back(r); });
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
    m_endedHead = 0;
    m_oneShotCounts.clear();
    m_oneShotTotal = 0;
}

}  // namespace platform
