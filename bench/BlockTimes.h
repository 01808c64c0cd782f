#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace Bench
{
// The CPU time of the calling thread spent in every timed host call (so that
// other programs on the machine do not count), less what reading the clock
// itself costs, turned into figures per 32-frame block: mean, 99th percentile
// and maximum, and the real-time ratio (the block's budget over its mean time).
class BlockTimes
{
public:
    explicit BlockTimes(uint32_t hostFrames);

    void Start() { mStart = ThreadMicroseconds(); }
    void Stop();

    double MeanMicroseconds() const;
    double PercentileMicroseconds(double fraction) const;
    double MaxMicroseconds() const;
    static double BudgetMicroseconds(double sampleRate) { return 32.0 / sampleRate * 1e6; }
    // The CPU time the calling thread has used.
    static double ThreadMicroseconds();
    // What one Start and Stop around nothing measure: reading the thread's clock is a system
    // call on some machines, a good part of a short block.
    static double ClockMicroseconds();
    // The clock's cost this instance takes off each call.
    double Clock() const { return mClock; }

    // Adds the figures to the benchmark's counters.
    void Report(benchmark::State& state, double sampleRate) const;

private:
    double mBlocksPerCall;
    double mClock;
    double mStart = 0.0;
    std::vector<double> mCallMicroseconds;
};

// The resident memory of this process now, in megabytes.
double ResidentMegabytes();
} // namespace Bench
