// Cost of one logging call that passes its threshold and of one filtered out.
#include "Log/CLog.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>

namespace
{
// Swallows everything, so that only the logger's own work is measured.
class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

class NullStandardOutput
{
public:
    NullStandardOutput() : mSaved(std::cout.rdbuf(&mNull)) {}
    ~NullStandardOutput()
    {
        Quindel::CSingleton<Quindel::CLog>::Kill();
        std::cout.rdbuf(mSaved);
    }

private:
    NullBuffer mNull;
    std::streambuf* mSaved;
};

void PassingLogCall(benchmark::State& state)
{
    const NullStandardOutput sink;
    Quindel::CLog& log = *Quindel::CSingleton<Quindel::CLog>::GetInstance();
    int value = 0;
    for (auto _ : state)
        log.LogError("preset", "save preset to file : ", "Lead", " value ", ++value, " ", 0.5);
}
BENCHMARK(PassingLogCall);

void FilteredLogCall(benchmark::State& state)
{
    const NullStandardOutput sink;
    Quindel::CLog& log = *Quindel::CSingleton<Quindel::CLog>::GetInstance();
    int value = 0;
    for (auto _ : state)
        log.LogDebug("preset", "save preset to file : ", "Lead", " value ", ++value, " ", 0.5);
}
BENCHMARK(FilteredLogCall);
} // namespace

BENCHMARK_MAIN();
