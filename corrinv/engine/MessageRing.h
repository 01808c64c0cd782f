#pragma once

#include <atomic>
#include <memory>

#include "engine/KernelMessage.h"

namespace corrinv
{

// 256 message slots, one writer and one reader; it holds at most 255 messages.
// The writer publishes a slot with release, the reader takes it with acquire.
class MessageRing
{
public:
    static constexpr int kSlots = 256;

    MessageRing() : mSlots(new KernelMessage[kSlots]) {}

    bool Full() const
    {
        return Advance(mWrite.load(std::memory_order_relaxed)) == mRead.load(std::memory_order_acquire);
    }
    bool Empty() const { return mRead.load(std::memory_order_relaxed) == mWrite.load(std::memory_order_acquire); }
    int Pending() const
    {
        return (mWrite.load(std::memory_order_acquire) - mRead.load(std::memory_order_acquire) + kSlots) % kSlots;
    }

    // Writer side.
    bool Push(const KernelMessage& message)
    {
        const int write = mWrite.load(std::memory_order_relaxed);
        if (Advance(write) == mRead.load(std::memory_order_acquire))
            return false;
        mSlots[write] = message;
        mWrite.store(Advance(write), std::memory_order_release);
        return true;
    }

    // Reader side: the oldest message, valid until Pop.
    const KernelMessage* Front() const { return Empty() ? nullptr : &mSlots[mRead.load(std::memory_order_relaxed)]; }
    void Pop() { mRead.store(Advance(mRead.load(std::memory_order_relaxed)), std::memory_order_release); }
    void Clear() { mRead.store(mWrite.load(std::memory_order_acquire), std::memory_order_release); }

private:
    static int Advance(int index) { return (index + 1) % kSlots; }

    std::unique_ptr<KernelMessage[]> mSlots;
    std::atomic<int> mRead{0};
    std::atomic<int> mWrite{0};
};

} // namespace corrinv
