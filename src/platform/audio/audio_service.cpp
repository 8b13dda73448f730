/*
 * Stands between audio sources and the backend. Sources register through Track when they have
 * something to play; at the end of the tick each one is synced with its current attenuation, and
 * starts, updates and stops come back through this class to the backend. A sorted table of voice
 * and source ids gates those calls, so an id missing from it never reaches the backend. Sources
 * that are idle after syncing leave the list until they play again.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {

AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {
    // Guarantees a backend, so the other methods use it without a null check.
    if (!m_backend) m_backend = std::make_unique<NullAudioBackend>();
}

AudioService::~AudioService() {
    // Set by Install alone; a service constructed directly has no engine to leave.
    if (m_engine) m_engine->RemoveSystem(*this);
}

AudioService& AudioService::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    AudioService* old = engine.Service<AudioService>();
    if (old) engine.RemoveSystem(*old);
    auto fresh = std::make_unique<AudioService>(std::move(backend));
    if (old) {
        // Sources outlive the switch: their ids and old voice ids must not mean anything new.
        fresh->m_lastSourceId = old->m_lastSourceId;
        fresh->m_lastVoice = old->m_lastVoice;
        // A source marked 1 by the old service no longer matches generation 2, so its next play
        // registers it here.
        fresh->m_generation = old->m_generation + 1;
    }
    AudioService& service = engine.SetService(std::move(fresh));
    service.m_engine = &engine;
    engine.AddSystem(service);
    return service;
}

AudioService& AudioService::Of(Engine& engine) {
    if (AudioService* existing = engine.Service<AudioService>()) return *existing;
    return Install(engine, std::make_unique<NullAudioBackend>());
}

NullAudioBackend* AudioService::Null() {
    return dynamic_cast<NullAudioBackend*>(m_backend.get());
}

std::vector<AudioService::VoiceOwner>::const_iterator AudioService::OwnerOf(VoiceId id) const {
    const auto it = HintedLowerBound(std::as_const(m_voiceSource), &VoiceOwner::voice, m_ownerHint, id);
    // The search gives the first id not below the wanted one, so a missing id can land on a later
    // voice; hence the equality test.
    return it != m_voiceSource.end() && it->voice == id ? it : m_voiceSource.end();
}

VoiceId AudioService::Start(const Voice& voice) {
    // Incremented before use, so the first voice is 1 and 0 stays free to mean "no voice".
    const VoiceId id = ++m_lastVoice;
    m_voiceSource.push_back({id, voice.sourceId});
    m_backend->Start(id, voice);
    return id;
}

void AudioService::Update(VoiceId id, const Voice& voice) {
    if (OwnerOf(id) != m_voiceSource.end()) m_backend->Update(id, voice);
}

void AudioService::Stop(VoiceId id) {
    const auto it = OwnerOf(id);
    if (it == m_voiceSource.end()) return;
    m_voiceSource.erase(it);
    m_backend->Stop(id);
}

bool AudioService::IsPlaying(VoiceId id) const {
    return OwnerOf(id) != m_voiceSource.end() && m_backend->IsPlaying(id);
}

void AudioService::Track(AudioSource& source) {
    // Several plays in one tick add a single entry.
    if (source.m_trackedBy == m_generation) return;
    source.m_trackedBy = m_generation;
    // The id is stored beside the reference because it is the only way to find the voices once the
    // source is gone.
    m_tracked.push_back({Ref<AudioSource>(&source), source.SourceId()});
}

void AudioService::ListenerEnabled(AudioListener& listener) {
    // Removing it first avoids duplicates and moves a re-enabled listener to the back, where the
    // newest belongs.
    ListenerDisabled(listener);
    m_listeners.emplace_back(&listener);
}

void AudioService::ListenerDisabled(AudioListener& listener) {
    std::erase_if(m_listeners, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

float AudioService::Attenuation(const AudioSource& source) const {
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return 1.0f;
    const AudioListener* listener = nullptr;
    // Walks from the newest and stops at the first listener still alive.
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend() && !listener; ++it)
        listener = it->Get();
    if (!listener) return 1.0f;
    const Vec3 a = source.GetTransform().Position();
    const Vec3 b = listener->GetTransform().Position();
    const float distance = std::hypot(a.x - b.x, a.y - b.y);
    // The floor keeps the divisions below away from zero.
    const float nearest = std::max(source.minDistance, 1e-3f);
    float gain = 0.0f;
    if (distance <= nearest) {
        gain = 1.0f;
    } else if (distance < source.maxDistance) {
        // Inverse distance, as sound pressure falls off, then brought to 0 at the far edge so that
        // a source does not cut out with a jump.
        const float inverse = nearest / distance;
        // The factor 4 confines the extra fade to the last quarter of the span. With distances 1
        // and 50, a source at 10 gets 0.1 × 1; at 45 it gets about 0.022 × 0.41, or 0.009.
        const float edge = (source.maxDistance - distance) / std::max(source.maxDistance - nearest, 1e-3f);
        gain = inverse * std::clamp(edge * 4.0f, 0.0f, 1.0f);
    }
    // Blend 0.5 with gain 0.1 gives 0.55, so a half-spatial source never falls below 0.5.
    return 1.0f - blend + blend * gain;
}

void AudioService::OnEndOfTick(Scene& scene) {
    // In the order the sources first played this tick, so voice ids follow the calls.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tracked.size(); ++i) {
        AudioSource* source = m_tracked[i].source.Get();
        if (source && source->Sync(*this, Attenuation(*source))) {
            // Compacts in place, keeping the order; the test avoids moving an entry onto itself.
            if (kept != i) m_tracked[kept] = std::move(m_tracked[i]);
            ++kept;
            continue;
        }
        if (source) {
            // Clearing the mark lets the next play register the source again.
            source->m_trackedBy = 0;
            continue;
        }
        // Gone without its teardown hooks: silence whatever it left.
        const std::uint64_t dead = m_tracked[i].id;
        // Calls the backend directly because Stop would erase from this same vector during the
        // pass.
        std::erase_if(m_voiceSource, [&](const VoiceOwner& o) {
            if (o.source != dead) return false;
            m_backend->Stop(o.voice);
            return true;
        });
    }
    m_tracked.resize(kept);
    // Runs after the syncs, so voices started this tick are advanced by it too.
    m_backend->Advance(scene.GetEngine().GetClock().UnscaledDeltaTime());
    // Voices that ended on their own no longer need their owner.
    std::erase_if(m_voiceSource, [&](const VoiceOwner& o) { return !m_backend->IsPlaying(o.voice); });
}

}  // namespace platform
