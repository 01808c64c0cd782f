#pragma once

#include <cstdint>

namespace Quindel
{
// Where the logger reads the wall clock (100-nanosecond ticks since 1970) and
// the calling thread's id. Tests put fixed sources in place to get exact lines.
struct LogSources
{
    static constexpr std::int64_t kTicksPerMillisecond = 10000;

    std::int64_t (*mWallClockTicks)();
    std::uint32_t (*mThreadId)();
};

// The sources in use: the platform's clock and thread id unless replaced.
LogSources GetLogSources();

// Replaces the sources; call it before other threads log.
void SetLogSources(const LogSources& sources);

// Puts the platform's clock and thread id back.
void ResetLogSources();
} // namespace Quindel
