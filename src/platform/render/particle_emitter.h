#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/render/renderer.h"
#include "platform/time/random.h"

namespace platform {

/// A small particle system: bursts (`Emit`) and continuous emission while `emitting`. Simulated in
/// game time in the every-frame phase (frozen at time scale 0); positions are world space.
class ParticleEmitter final : public Renderer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;  ///< world units per second
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    /// Emission on/off: continuous emission at `rateOverTime`. Bursts work either way.
    bool emitting = true;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    /// Seconds a particle lives.
    float lifetime = 1.0f;
    /// World units per second.
    float startSpeed = 2.0f;
    /// Mean direction in degrees (counter-clockwise from +x, in the object's rotation) and the full
    /// spread around it (360 = every direction).
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    /// Side of a particle in world units.
    float startSize = 0.1f;
    /// Colour at birth and at death (interpolated).
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// World units per second squared.
    Vec2 gravity;
    /// Alive at once; extra births are dropped.
    int maxParticles = 200;

    static void Describe(TypeInfo<ParticleEmitter>& type);

    /// Adds `count` particles now at the object's position (up to `maxParticles`).
    void Emit(int count);
    /// Emission on / off. `Stop(true)` also removes the live particles.
    void Play() { emitting = true; }
    void Stop(bool clear = false);
    void Clear() { m_particles.clear(); }

    [[nodiscard]] bool IsEmitting() const { return emitting; }
    /// Live particles now.
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// Every particle born since creation.
    [[nodiscard]] std::int64_t EmittedTotal() const { return m_emittedTotal; }
    [[nodiscard]] std::span<const Particle> Particles() const { return m_particles; }
    [[nodiscard]] Color ColorOf(const Particle& p) const;

    void CollectDraws(DrawSink& sink) const override;
    [[nodiscard]] Rect Bounds() const override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<Particle> m_particles;
    std::int64_t m_emittedTotal = 0;
    float m_emitDebt = 0.0f;
    Random m_random;
};

}  // namespace platform
