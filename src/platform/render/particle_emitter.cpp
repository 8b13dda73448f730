/*
 * Simulates short-lived particles on the CPU and hands them to the renderer as coloured points.
 * Each update ages and moves the live ones, removes the expired, then turns the emission rate into
 * whole births through Emit, which bursts use as well. Drawing and bounds read the same particle
 * list, whose positions are in world space, so moving the emitter leaves earlier particles where
 * they are.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/time/clock.h"

namespace platform {

void ParticleEmitter::Describe(TypeInfo<ParticleEmitter>& type) {
    type.Field("emitting", &ParticleEmitter::emitting)
        .Field("rateOverTime", &ParticleEmitter::rateOverTime)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("startSpeed", &ParticleEmitter::startSpeed)
        .Field("directionDegrees", &ParticleEmitter::directionDegrees)
        .Field("spreadDegrees", &ParticleEmitter::spreadDegrees)
        .Field("startSize", &ParticleEmitter::startSize)
        .Field("startColor", &ParticleEmitter::startColor)
        .Field("endColor", &ParticleEmitter::endColor)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Op("Play", &ParticleEmitter::Play)
        .Op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::OnCreate() {
    // Each emitter draws from its own stream so that effects never shift the game's random numbers
    // by more than this one seed; the seed still comes from the engine, keeping replays exact.
    m_random.Seed(GetRandom().NextU32());
}

void ParticleEmitter::Stop(bool clear) {
    emitting = false;
    // Drops the fraction of a birth still owed, so a later Play starts from nothing.
    m_emitDebt = 0.0f;
    if (clear) Clear();
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const Vec2 origin = t.Position().xy();
    // Keeps the lifetime above zero, since ColorOf divides by it.
    const float life = std::max(lifetime, 1e-3f);
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(m_particles.size()) >= maxParticles) break;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles between 60
        // and 120.
        const float angle = (directionDegrees + m_random.Range(-0.5f, 0.5f) * spreadDegrees) * kDeg2Rad;
        // Directions are in the emitter's own space, so a mirrored emitter (yaw 180) sprays the other way.
        const Vec2 dir = t.TransformDirection({std::cos(angle), std::sin(angle), 0.0f}).xy();
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.lifetime = life;
        m_particles.push_back(p);
        ++m_emittedTotal;
    }
}

void ParticleEmitter::OnUpdate() {
    const float dt = Time().DeltaTime();
    if (dt <= 0.0f) return;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this step already moves with the new speed.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are born, which frees their places under maxParticles.
    // Newborns are first moved on the next update.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting && rateOverTime > 0.0f) {
        // Carries fractions between frames: a rate of 10 and a dt of 0.25 owe 2.5, so 2 are born
        // and 0.5 stays; the next frame owes 3 and births 3. Births refused at the cap are not
        // owed again.
        m_emitDebt += rateOverTime * dt;
        const int due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
        Emit(due);
    }
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    // Updates remove particles once age reaches lifetime, so for a live one the ratio runs from 0
    // to just under 1.
    return Lerp(startColor, endColor, p.age / p.lifetime);
}

void ParticleEmitter::CollectDraws(DrawSink& sink) const {
    for (const Particle& p : m_particles)
        sink.AddPoint(p.position, startSize, ColorOf(p));
}

Rect ParticleEmitter::Bounds() const {
    if (m_particles.empty()) {
        const Vec2 o = GetTransform().Position().xy();
        return {o, o};
    }
    Rect r{m_particles[0].position, m_particles[0].position};
    for (const Particle& p : m_particles) {
        r.min = {std::min(r.min.x, p.position.x), std::min(r.min.y, p.position.y)};
        r.max = {std::max(r.max.x, p.position.x), std::max(r.max.y, p.position.y)};
    }
    const float half = startSize * 0.5f;
    return {r.min - Vec2{half, half}, r.max + Vec2{half, half}};
}

}  // namespace platform
