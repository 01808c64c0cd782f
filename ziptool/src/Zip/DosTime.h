#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace Quindel::zip
{
// A modification time and date as the zip format stores them.
struct DosStamp
{
    std::uint16_t mTime = 0;
    std::uint16_t mDate = 0;
};

// Time: hours × 2048 + minutes × 32 + seconds / 2; date: (year − 1980) × 512 +
// month × 32 + day, kept in 16 bits.
DosStamp ToDosStamp(const std::tm& localTime);

// The current local time; empty when the system cannot give it.
std::optional<std::tm> CurrentLocalTime();
} // namespace Quindel::zip
