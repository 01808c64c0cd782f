#pragma once

#include <cstdint>
#include <ctime>

namespace Quindel::Platform
{
// Wall-clock time in 100-nanosecond ticks since 1970-01-01 00:00 UTC.
std::int64_t GetWallClockTicks();

// Seconds since 1970-01-01 00:00 UTC.
std::uint64_t GetWallClockSeconds();

// Broken-down local time of a count of seconds since 1970; false when the
// system cannot convert it.
bool ToLocalTime(std::time_t seconds, std::tm& out);
} // namespace Quindel::Platform
