#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dartblade {

/// Durations of repeated work (frames, ticks), reported as median and 99th percentile.
class FrameStats final {
public:
    void Add(double seconds) { m_samples.push_back(seconds); }
    [[nodiscard]] std::size_t Count() const { return m_samples.size(); }
    /// 0 when empty.
    [[nodiscard]] double Median() const { return Percentile(0.5); }
    /// `q` in 0..1; nearest-rank on the sorted samples; 0 when empty.
    [[nodiscard]] double Percentile(double q) const;
    [[nodiscard]] double Total() const;
    /// "median 1.234 ms, p99 2.345 ms over N".
    [[nodiscard]] std::string Summary() const;

private:
    std::vector<double> m_samples;
};

}  // namespace dartblade
