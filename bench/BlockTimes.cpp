/*
 * Measures host calls in CPU time of the calling thread and turns them into figures per block.
 * Start keeps a clock reading and Stop appends one sample, the difference less the clock's own
 * cost, so the two must be called in pairs on the same thread. The statistics read the stored
 * samples, give 0 when there are none, and reach the benchmark's counters through Report.
 */
#include "BlockTimes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <numeric>

#include <time.h>
#include <unistd.h>

namespace Bench
{
// A host call of 256 frames counts as 8 blocks and one of 16 frames as half a block.
BlockTimes::BlockTimes(uint32_t hostFrames) : mBlocksPerCall(hostFrames / 32.0), mClock(ClockMicroseconds())
{
    // Room for long runs, so that recording does not disturb the timing.
    mCallMicroseconds.reserve(1 << 22);
}

double BlockTimes::ThreadMicroseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

double BlockTimes::ClockMicroseconds()
{
    std::array<double, 255> empty{};
    for (double& elapsed : empty)
    {
        const double start = ThreadMicroseconds();
        elapsed = ThreadMicroseconds() - start;
    }
    // The median, element 127 of 255, is not shifted by a few readings that were interrupted.
    const auto middle = empty.begin() + static_cast<std::ptrdiff_t>(empty.size() / 2);
    std::nth_element(empty.begin(), middle, empty.end());
    return *middle;
}

void BlockTimes::Stop()
{
    // A very short call can measure less than the median clock cost; it counts as 0 rather than
    // negative.
    const double elapsed = std::max(0.0, ThreadMicroseconds() - mStart - mClock);
    // Once the reserved room is full, further samples are dropped, as growing the vector would
    // copy it in the middle of a run.
    if (mCallMicroseconds.size() < mCallMicroseconds.capacity())
        mCallMicroseconds.push_back(elapsed);
}

double BlockTimes::MeanMicroseconds() const
{
    if (mCallMicroseconds.empty())
        return 0.0;
    const double sum = std::accumulate(mCallMicroseconds.begin(), mCallMicroseconds.end(), 0.0);
    return sum / static_cast<double>(mCallMicroseconds.size()) / mBlocksPerCall;
}

double BlockTimes::PercentileMicroseconds(double fraction) const
{
    if (mCallMicroseconds.empty())
        return 0.0;
    // nth_element reorders its input, so it works on a copy. The index is rounded down: for 200
    // samples and 0.99 it is 197.
    std::vector<double> sorted = mCallMicroseconds;
    const auto at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at] / mBlocksPerCall;
}

double BlockTimes::MaxMicroseconds() const
{
    if (mCallMicroseconds.empty())
        return 0.0;
    return *std::max_element(mCallMicroseconds.begin(), mCallMicroseconds.end()) / mBlocksPerCall;
}

void BlockTimes::Report(benchmark::State& state, double sampleRate) const
{
    const double mean = MeanMicroseconds();
    state.counters["block_mean_us"] = mean;
    state.counters["block_p99_us"] = PercentileMicroseconds(0.99);
    state.counters["block_max_us"] = MaxMicroseconds();
    state.counters["budget_us"] = BudgetMicroseconds(sampleRate);
    state.counters["clock_us"] = mClock;
    // At 48000 Hz the budget is about 667 microseconds, so a mean of 66.7 gives a ratio of 10.
    state.counters["rt_ratio"] = mean > 0.0 ? BudgetMicroseconds(sampleRate) / mean : 0.0;
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // The first two fields are the total and the resident size in pages; if the file cannot be
    // read, the result is 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
} // namespace Bench
