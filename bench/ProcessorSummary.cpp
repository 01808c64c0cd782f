/*
 * Benchmarks hand their figures to one shared summary, which stores them as short texts under a
 * key and prints them as a single line of key=figure pairs. The Add methods differ just in
 * formatting and meet in Set, which replaces or appends. LoopTimer is separate: it starts when
 * constructed, so build it right before the timed loop and read it right after.
 */
#include "ProcessorSummary.h"

#include <cstdio>

namespace Bench
{
namespace
{
// Surplus arguments are ignored by snprintf, so a format may use fewer than four values; text
// beyond 95 characters is cut.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0)
{
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}
} // namespace

ProcessorSummary& ProcessorSummary::Get()
{
    static ProcessorSummary summary;
    return summary;
}

void ProcessorSummary::Set(const std::string& key, const std::string& figure)
{
    // A repeated key keeps its first place in the line.
    for (auto& [known, value] : mFigures)
    {
        if (known == key)
        {
            value = figure;
            return;
        }
    }
    mFigures.emplace_back(key, figure);
}

void ProcessorSummary::AddBlock(const std::string& key, const BlockTimes& times, double sampleRate)
{
    // Microseconds, then the mean and the 99th percentile as fractions of the block's budget.
    const double budget = BlockTimes::BudgetMicroseconds(sampleRate);
    const double mean = times.MeanMicroseconds();
    const double p99 = times.PercentileMicroseconds(0.99);
    // With a budget of 500 us, a mean of 50 and a p99 of 100 end in (0.100/0.200).
    Set(key, Format("%.1f/%.1f/%.1fus", mean, p99, times.MaxMicroseconds()) +
                 Format("(%.3f/%.3f)", mean / budget, p99 / budget));
}

void ProcessorSummary::AddMilliseconds(const std::string& key, double milliseconds)
{
    Set(key, Format("%.3fms", milliseconds));
}

void ProcessorSummary::AddValue(const std::string& key, double value)
{
    Set(key, Format("%.1f", value));
}

void ProcessorSummary::Print() const
{
    std::string line = "corrinv_processor_bench:";
    for (const auto& [key, figure] : mFigures)
        line += " " + key + "=" + figure;
    std::printf("%s\n", line.c_str());
}
} // namespace Bench

namespace Bench
{
double LoopTimer::MillisecondsPer(const benchmark::State& state) const
{
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - mStart;
    // No iterations give 0 instead of a division by zero.
    return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
}
} // namespace Bench
