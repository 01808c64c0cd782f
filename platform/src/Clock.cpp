/*
 * Reads the system clock, cut to 100-nanosecond ticks or to whole seconds, and breaks a count of
 * seconds down into local time.
 */
#include "platform/Clock.h"

#include <chrono>

namespace Quindel::Platform
{
std::int64_t GetWallClockTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::uint64_t GetWallClockSeconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

bool ToLocalTime(std::time_t seconds, std::tm& out)
{
    // localtime_r fills the caller's own structure, so threads share no static result.
    return ::localtime_r(&seconds, &out) != nullptr;
}
} // namespace Quindel::Platform
