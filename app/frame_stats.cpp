/*
 * Keeps each added duration in seconds and works the figures out on request; Summary converts to
 * milliseconds.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace dartblade {

double FrameStats::Percentile(double q) const {
    if (m_samples.empty()) return 0.0;
    // Sorting a copy leaves the samples in the order they were added.
    std::vector<double> sorted = m_samples;
    std::sort(sorted.begin(), sorted.end());
    // Five samples at q 0.99 give rank 3.96, which rounds to index 4.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::lround(rank))];
}

double FrameStats::Total() const {
    return std::accumulate(m_samples.begin(), m_samples.end(), 0.0);
}

std::string FrameStats::Summary() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "median %.3f ms, p99 %.3f ms over %zu", Median() * 1e3,
                  Percentile(0.99) * 1e3, m_samples.size());
    return buf;
}

}  // namespace dartblade
