#pragma once

#include "BlockTimes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace Bench
{
// Collects the main figure of each benchmark as it finishes and prints them
// on one line, in the order the benchmarks ran, to compare one run with
// another. A benchmark runs several times while its iteration count is found:
// the last run's figure stays.
class ProcessorSummary
{
public:
    static ProcessorSummary& Get();

    // A block scenario: mean/p99/max in microseconds per block and the real-time ratio.
    void AddBlock(const std::string& key, const BlockTimes& times, double sampleRate);
    // A whole-call figure in milliseconds per iteration.
    void AddMilliseconds(const std::string& key, double milliseconds);
    void AddValue(const std::string& key, double value);

    void Print() const;

private:
    void Set(const std::string& key, const std::string& figure);

    std::vector<std::pair<std::string, std::string>> mFigures;
};
// Wall time of a benchmark's timed loop, per iteration.
class LoopTimer
{
public:
    LoopTimer() : mStart(std::chrono::steady_clock::now()) {}
    double MillisecondsPer(const benchmark::State& state) const;

private:
    std::chrono::steady_clock::time_point mStart;
};
} // namespace Bench
