#pragma once

#include <cstdint>
#include <string>

namespace Quindel
{
// The local time of a count of seconds since 1970 in the fixed 24-character
// form "Sun Mar 05 14:07:09 2017" and a line break (the day is zero-padded);
// empty when the time cannot be converted.
std::string GetTimeString(const std::int64_t* seconds);
} // namespace Quindel
