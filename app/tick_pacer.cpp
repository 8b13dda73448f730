#include "tick_pacer.h"

#include <algorithm>
#include <cmath>

namespace dartblade {

int TickPacer::Advance(double elapsedSeconds) {
    m_accumulated += std::clamp(elapsedSeconds, 0.0, maxFrameSeconds);
    // A hair of tolerance: frames of exactly one tick must not round down to none.
    const double due = std::floor(m_accumulated / m_tick + 1e-9);
    m_accumulated = std::max(0.0, m_accumulated - due * m_tick);
    return static_cast<int>(std::min(due, static_cast<double>(maxTicksPerFrame)));
}

}  // namespace dartblade
