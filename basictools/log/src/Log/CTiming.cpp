/*
 * Takes the clock on construction and again on destruction, then logs the difference through the
 * CLog singleton, in milliseconds or microseconds as chosen at construction.
 */
#include "Log/CTiming.h"

#include "Log/CLog.h"
#include "Log/LogSources.h"

namespace Quindel
{
namespace
{
constexpr const char* kCategory = "timing";
constexpr std::int64_t kTicksPerMicrosecond = 10;
} // namespace

CTiming::CTiming(const std::string& name, bool milliseconds)
    : mName(name), mMilliseconds(milliseconds), mStart(GetLogSources().mWallClockTicks()), mEnd(mStart)
{
}

CTiming::~CTiming()
{
    // The class's own measurement, also for a derived timer already destroyed.
    const std::int64_t elapsed = CTiming::GetElapsed();
    CSingleton<CLog>::GetInstance()->Log(kCategory, CLog::kNotice, mName, " : ", elapsed, " ", CTiming::GetUnit());
}

std::int64_t CTiming::GetElapsed()
{
    mEnd = GetLogSources().mWallClockTicks();
    // The integer division drops the remainder: 25 ticks at 10 per microsecond give 2.
    return (mEnd - mStart) / (mMilliseconds ? LogSources::kTicksPerMillisecond : kTicksPerMicrosecond);
}

std::string CTiming::GetUnit() const
{
    return mMilliseconds ? "ms" : "micros";
}
} // namespace Quindel
