/*
 * Packs calendar time into 16-bit zip stamps and fetches the current local time through the
 * platform layer.
 */
#include "Zip/DosTime.h"

#include "platform/Clock.h"

namespace Quindel::zip
{
DosStamp ToDosStamp(const std::tm& localTime)
{
    DosStamp stamp;
    // 13:45:30 gives 26624 + 1440 + 15 = 28079; an odd second is rounded down.
    stamp.mTime = static_cast<std::uint16_t>(localTime.tm_hour * 2048 + localTime.tm_min * 32 + localTime.tm_sec / 2);
    // tm_year counts from 1900 and tm_mon from 0, so 15 March 2024 gives 44 * 512 + 3 * 32 + 15 =
    // 22639.
    stamp.mDate = static_cast<std::uint16_t>((localTime.tm_year + 1900 - 1980) * 512 + (localTime.tm_mon + 1) * 32 +
                                             localTime.tm_mday);
    return stamp;
}

std::optional<std::tm> CurrentLocalTime()
{
    std::tm local{};
    if (!Platform::ToLocalTime(static_cast<std::time_t>(Platform::GetWallClockSeconds()), local))
        return std::nullopt;
    return local;
}
} // namespace Quindel::zip
