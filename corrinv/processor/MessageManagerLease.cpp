/*
 * Counts the live leases under one mutex. The destructor that brings the count to zero deletes the
 * JUCE message manager with the lock still held, so a lease being constructed meanwhile waits
 * until the deletion is done.
 */
#include "processor/MessageManagerLease.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace Quindel::Processor
{
namespace
{
std::mutex gHoldersMutex;
int gHolders = 0;
} // namespace

MessageManagerLease::MessageManagerLease()
{
    const std::lock_guard<std::mutex> lock(gHoldersMutex);
    ++gHolders;
}

MessageManagerLease::~MessageManagerLease()
{
    const std::lock_guard<std::mutex> lock(gHoldersMutex);
    if (--gHolders == 0)
        juce::MessageManager::deleteInstance();
}

int MessageManagerLease::HolderCount()
{
    const std::lock_guard<std::mutex> lock(gHoldersMutex);
    return gHolders;
}
} // namespace Quindel::Processor
