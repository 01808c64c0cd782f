/*
 * Gives the logger tests a clock and a thread id they control, with helpers for lines and dates.
 * FixedSources keeps its values in two atomics and registers plain functions that read them, so
 * SetTicks takes effect without registering again. The atomics are shared by all instances, and
 * destroying one resets the sources for the whole process.
 */
#include "LogTestSupport.h"

#include "Log/LogSources.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace Quindel::LogTest
{
namespace
{
std::atomic<std::int64_t> gTicks{0};
std::atomic<std::uint32_t> gThreadId{0};

std::int64_t FixedTicks()
{
    return gTicks.load();
}

std::uint32_t FixedThreadId()
{
    return gThreadId.load();
}
} // namespace

FixedSources::FixedSources(std::int64_t ticks, std::uint32_t threadId)
{
    // The values are stored before the functions are registered, so the logger cannot read older
    // ones through them.
    Set(ticks, threadId);
    SetLogSources({&FixedTicks, &FixedThreadId});
}

FixedSources::~FixedSources()
{
    ResetLogSources();
}

void FixedSources::SetTicks(std::int64_t ticks)
{
    gTicks = ticks;
}

void FixedSources::Set(std::int64_t ticks, std::uint32_t threadId)
{
    gTicks = ticks;
    gThreadId = threadId;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty entry: "a\n" gives one line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

CLog& Logger()
{
    return *CSingleton<CLog>::GetInstance();
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    // timegm reads the date as UTC and returns seconds since 1970; one second is 10000000 ticks.
    return static_cast<std::int64_t>(::timegm(&date)) * 10000000;
}

void UseUtc()
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}
} // namespace Quindel::LogTest
