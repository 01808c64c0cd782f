#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace Bench
{
// The time of every timed host call, turned into figures per 32-frame block:
// mean, 99th percentile and maximum, and the real-time ratio (the block's
// budget over its mean time).
class BlockTimes
{
public:
    explicit BlockTimes(uint32_t hostFrames);

    void Start() { mStart = std::chrono::steady_clock::now(); }
    void Stop();

    double MeanMicroseconds() const;
    double PercentileMicroseconds(double fraction) const;
    double MaxMicroseconds() const;
    static double BudgetMicroseconds(double sampleRate) { return 32.0 / sampleRate * 1e6; }

    // Adds the figures to the benchmark's counters.
    void Report(benchmark::State& state, double sampleRate) const;

private:
    double mBlocksPerCall;
    std::chrono::steady_clock::time_point mStart;
    std::vector<double> mCallMicroseconds;
};

// The resident memory of this process now, in megabytes.
double ResidentMegabytes();
} // namespace Bench
