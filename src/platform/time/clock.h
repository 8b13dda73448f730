#pragma once

#include <cstdint>

namespace platform {

/// Game time of one engine. All values in seconds. Read anywhere on the game thread; the engine
/// advances it once per tick.
class Clock {
public:
    /// Scaled seconds since the last tick (0 at time scale 0). Inside physics-step hooks and contact
    /// callbacks it is the physics step instead.
    [[nodiscard]] float DeltaTime() const { return m_inPhysics ? m_fixedDeltaTime : m_deltaTime; }
    /// Seconds since the last tick, ignoring the time scale (still capped by MaxDeltaTime).
    [[nodiscard]] float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Scaled seconds since the engine started; stops at time scale 0. Not reset by scene loads.
    [[nodiscard]] double Time() const { return m_time; }
    /// Unscaled seconds since the engine started.
    [[nodiscard]] double UnscaledTime() const { return m_unscaledTime; }
    /// Ticks run so far (the first tick is frame 1).
    [[nodiscard]] std::int64_t FrameCount() const { return m_frameCount; }

    /// Multiplies game time: 0 pauses, 1 is normal. Kept across scene loads.
    [[nodiscard]] float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }

    /// The fixed physics step in seconds (default 0.02).
    [[nodiscard]] float FixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float step) { m_fixedDeltaTime = step > 1e-4f ? step : 1e-4f; }
    /// A tick never advances game time by more than this (default 1/3 s).
    [[nodiscard]] float MaxDeltaTime() const { return m_maxDeltaTime; }
    void SetMaxDeltaTime(float seconds) { m_maxDeltaTime = seconds; }
    /// At most this many physics steps run in one tick (default 8); the rest of the debt is dropped.
    [[nodiscard]] int MaxPhysicsStepsPerTick() const { return m_maxPhysicsSteps; }
    void SetMaxPhysicsStepsPerTick(int steps) { m_maxPhysicsSteps = steps < 1 ? 1 : steps; }

    /// True while physics-step hooks and contact callbacks run.
    [[nodiscard]] bool InPhysicsStep() const { return m_inPhysics; }

    // Engine only: advance by one tick of `realSeconds`; returns how many physics steps are due.
    int BeginTick(float realSeconds);
    void SetInPhysicsStep(bool inPhysics) { m_inPhysics = inPhysics; }

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    std::int64_t m_frameCount = 0;
    float m_timeScale = 1.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_maxDeltaTime = 1.0f / 3.0f;
    int m_maxPhysicsSteps = 8;
    double m_physicsDebt = 0.0;
    bool m_inPhysics = false;
};

}  // namespace platform
