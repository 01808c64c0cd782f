/*
 * Keeps the logger's clock and thread-id functions in two separate atomics, so a log call reads
 * them without a lock. A read during a replacement can pair a new clock with an old thread id.
 */
#include "Log/LogSources.h"

#include "platform/Clock.h"
#include "platform/ThreadId.h"

#include <atomic>

namespace Quindel
{
namespace
{
std::atomic<std::int64_t (*)()> gWallClockTicks{&Platform::GetWallClockTicks};
std::atomic<std::uint32_t (*)()> gThreadId{&Platform::GetCurrentThreadId};
} // namespace

LogSources GetLogSources()
{
    return {gWallClockTicks.load(std::memory_order_relaxed), gThreadId.load(std::memory_order_relaxed)};
}

void SetLogSources(const LogSources& sources)
{
    gWallClockTicks.store(sources.mWallClockTicks);
    gThreadId.store(sources.mThreadId);
}

void ResetLogSources()
{
    SetLogSources({&Platform::GetWallClockTicks, &Platform::GetCurrentThreadId});
}
} // namespace Quindel
