#include "Zip/DosTime.h"

#include <gtest/gtest.h>

using namespace Quindel::zip;

TEST(DosStamp, LocalTimeIntoDosTimeAndDate)
{
    struct Case
    {
        int mYear, mMonth, mDay, mHour, mMinute, mSecond;
        std::uint16_t mTime, mDate;
    };
    // 13:45:30 gives 13 * 2048 + 45 * 32 + 30 / 2 = 28079, and 2024-03-15 gives (2024 - 1980) *
    // 512 + 3 * 32 + 15 = 22639.
    const Case cases[] = {
        {2024, 3, 15, 13, 45, 30, 28079, 22639},
        // Seconds are kept in steps of two.
        {2024, 3, 15, 13, 45, 31, 28079, 22639},
        {1980, 1, 1, 0, 0, 0, 0, 33},
        {2107, 12, 31, 23, 59, 59, 49021, 65439},
    };
    for (const Case& c : cases)
    {
        std::tm time{};
        time.tm_year = c.mYear - 1900;
        time.tm_mon = c.mMonth - 1;
        time.tm_mday = c.mDay;
        time.tm_hour = c.mHour;
        time.tm_min = c.mMinute;
        time.tm_sec = c.mSecond;
        const DosStamp stamp = ToDosStamp(time);
        EXPECT_EQ(stamp.mTime, c.mTime) << c.mYear << "-" << c.mMonth << "-" << c.mDay;
        EXPECT_EQ(stamp.mDate, c.mDate) << c.mYear << "-" << c.mMonth << "-" << c.mDay;
    }
}
