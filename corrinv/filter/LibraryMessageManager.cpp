/*
 * Counts the users and the loop runners of JUCE's message manager. The user count and the manager
 * share one mutex, while the loop count is an atomic that can be read without it.
 */
#include "filter/LibraryMessageManager.h"

#include <atomic>
#include <mutex>

#include <juce_events/juce_events.h>

namespace Quindel::Processor::LibraryMessageManager
{

namespace
{

// JUCE creates and deletes its manager without a lock; these calls come from any thread.
std::mutex gManagerMutex;
int gUsers = 0;
std::atomic<int> gLoopServices{0};

} // namespace

void Acquire()
{
    const std::lock_guard<std::mutex> lock(gManagerMutex);
    ++gUsers;
}

void Release()
{
    const std::lock_guard<std::mutex> lock(gManagerMutex);
    // Deletion happens only when the count falls to exactly 0, so each Release needs its own
    // earlier Acquire.
    if (--gUsers == 0)
        juce::MessageManager::deleteInstance();
}

bool IsMessageThread()
{
    const std::lock_guard<std::mutex> lock(gManagerMutex);
    return juce::MessageManager::getInstance()->isThisTheMessageThread();
}

bool IsLoopServed()
{
    return gLoopServices.load(std::memory_order_acquire) > 0;
}

ScopedLoopService::ScopedLoopService()
{
    // A count and not a flag, so that one service ending does not hide another still running.
    gLoopServices.fetch_add(1, std::memory_order_acq_rel);
}

ScopedLoopService::~ScopedLoopService()
{
    gLoopServices.fetch_sub(1, std::memory_order_acq_rel);
}

} // namespace Quindel::Processor::LibraryMessageManager
