/*
 * Reserves record space in a byte ring and makes it visible in batches. Reserve queues sizes
 * privately; Publish moves them to the shared size ring, so a record must be filled in before
 * Publish runs.
 */
#include "engine/NotificationRing.h"

namespace corrinv
{

int NotificationRing::PendingFree() const
{
    // One entry stays unused so that full differs from empty.
    return kSizeEntries - 1 - (mPendingWrite - mPendingRead + kSizeEntries) % kSizeEntries;
}

uint8_t* NotificationRing::Reserve(int size)
{
    if (size <= 0 || size >= kBytes)
        return nullptr;
    const int read = mRead.load(std::memory_order_acquire);
    int start;
    bool wrap = false;
    if (mWrite < read)
    {
        // Equality is refused too, since write equal to read means empty.
        if (mWrite + size >= read)
            return nullptr;
        start = mWrite;
    }
    else if (mWrite + size < kBytes)
    {
        start = mWrite;
    }
    else if (size < read)
    {
        // With write 2000, read 300 and size 100, the record starts at 0 and a wrap marker
        // precedes its size.
        start = 0;
        wrap = true;
    }
    else
    {
        return nullptr;
    }
    if (PendingFree() < (wrap ? 2 : 1))
        return nullptr;
    if (wrap)
    {
        mPending[mPendingWrite] = kWrapMarker;
        mPendingWrite = Advance(mPendingWrite);
    }
    mPending[mPendingWrite] = size;
    mPendingWrite = Advance(mPendingWrite);
    mWrite = start + size;
    return &mRecords[start];
}

void NotificationRing::Publish()
{
    while (mPendingRead != mPendingWrite)
    {
        const int write = mPublishedWrite.load(std::memory_order_relaxed);
        // When the shared ring is full, the remaining sizes wait for the next Publish.
        if (Advance(write) == mPublishedRead.load(std::memory_order_acquire))
            return;
        mPublished[write] = mPending[mPendingRead];
        mPendingRead = Advance(mPendingRead);
        mPublishedWrite.store(Advance(write), std::memory_order_release);
    }
}

} // namespace corrinv
