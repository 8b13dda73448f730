#include "platform/time/clock.h"

#include <algorithm>

namespace platform {

int Clock::BeginTick(float realSeconds) {
    const float capped = std::clamp(realSeconds, 0.0f, m_maxDeltaTime);
    ++m_frameCount;
    m_unscaledDeltaTime = capped;
    m_deltaTime = capped * m_timeScale;
    m_unscaledTime += capped;
    m_time += m_deltaTime;
    m_physicsDebt += m_deltaTime;
    // A small epsilon keeps 0.02 s steps from slipping a tick through float error at 60 Hz.
    const double step = m_fixedDeltaTime;
    int steps = 0;
    while (m_physicsDebt + 1e-7 >= step && steps < m_maxPhysicsSteps) {
        m_physicsDebt -= step;
        ++steps;
    }
    if (steps == m_maxPhysicsSteps && m_physicsDebt >= step) m_physicsDebt = 0.0;
    return steps;
}

}  // namespace platform
