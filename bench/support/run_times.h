#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

/// Prints the usual console table and keeps each run's real time per iteration by benchmark name,
/// so that main can print ratios against a baseline measured in the same run.
class RunTimes final : public benchmark::ConsoleReporter {
public:
    /// Turns a run's time (in the unit the benchmark asked for) into what is kept, e.g. per item;
    /// unset, the time is kept as it is.
    std::function<double(const std::string& name, double time)> convert;
    /// By benchmark name, after RunSpecifiedBenchmarks.
    std::map<std::string, double> times;
    /// The same for CPU time (unconverted).
    std::map<std::string, double> cpuTimes;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const double time = r.GetAdjustedRealTime();
            times[r.benchmark_name()] = convert ? convert(r.benchmark_name(), time) : time;
            cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
};

}  // namespace bench_support
