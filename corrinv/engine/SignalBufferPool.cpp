/*
 * Hands out audio blocks by number through a free list threaded through the records themselves, so
 * taking or returning one needs neither allocation nor search. The buffer returned last is the
 * next one taken, with its old samples still in it.
 */
#include "engine/SignalBufferPool.h"

namespace corrinv
{

SignalBufferPool::SignalBufferPool() : mHead(0)
{
    for (int n = 0; n < kSignalBufferCount; ++n)
    {
        mRecords[n].nextFree = static_cast<int16_t>(n + 1 < kSignalBufferCount ? n + 1 : -1);
        mRecords[n].ownNumber = static_cast<int16_t>(n);
        for (float& s : mRecords[n].samples)
            s = 0.0f;
    }
}

int SignalBufferPool::Pop()
{
    if (mHead < 0)
        return -1;
    const int number = mHead;
    mHead = mRecords[number].nextFree;
    // This mark lets Push ignore a buffer returned twice, which would otherwise tie the list into
    // a loop.
    mRecords[number].nextFree = kInUse;
    return number;
}

void SignalBufferPool::Push(int number)
{
    if (number < 0 || number >= kSignalBufferCount || mRecords[number].nextFree != kInUse)
        return;
    mRecords[number].nextFree = static_cast<int16_t>(mHead);
    mHead = number;
}

float* SignalBufferPool::GetBuffer(int number)
{
    if (number < 0 || number >= kSignalBufferCount)
        return nullptr;
    return mRecords[number].samples;
}

int SignalBufferPool::FreeCount() const
{
    int count = 0;
    for (int n = mHead; n >= 0 && count <= kSignalBufferCount; n = mRecords[n].nextFree)
        ++count;
    return count;
}

} // namespace corrinv
