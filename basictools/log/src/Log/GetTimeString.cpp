/*
 * Turns seconds since 1970 into a local time text such as "Sun Mar 05 14:07:09 2017" plus a line
 * end, with English names from its own tables whatever the locale. Every failure gives an empty
 * string.
 */
#include "Log/GetTimeString.h"

#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace Quindel
{
namespace
{
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

std::string GetTimeString(const std::int64_t* seconds)
{
    std::tm local{};
    if (seconds == nullptr || !Platform::ToLocalTime(static_cast<std::time_t>(*seconds), local))
        return {};
    // Both values index the name tables below, so they are checked first.
    if (local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 || local.tm_mon > 11)
        return {};
    char buffer[100];
    const int length = std::snprintf(buffer, sizeof buffer, "%s %s %02d %02d:%02d:%02d %lld\n",
                                     kWeekdays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec, static_cast<long long>(local.tm_year) + 1900);
    // snprintf returns the length the full text needs, so a value of 100 or more means it was cut.
    if (length < 0 || length >= static_cast<int>(sizeof buffer))
        return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}
} // namespace Quindel
