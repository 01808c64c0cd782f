#pragma once

#include <atomic>
#include <cstdint>

namespace corrinv
{

// Records written by the audio thread during a block, published at its end and drained
// by one other thread. Sizes become visible only after their records (release/acquire).
class NotificationRing
{
public:
    static constexpr int kBytes = 2048;
    static constexpr int kSizeEntries = 256;
    static constexpr int32_t kWrapMarker = -1;

    // Audio thread.
    uint8_t* Reserve(int size);
    void Publish();

    // Dispatching thread: hands each published record to visit(record, size).
    template <class Visitor>
    void Drain(Visitor&& visit);

    int WriteOffset() const { return mWrite; }
    int ReadOffset() const { return mRead.load(std::memory_order_acquire); }

private:
    static int Advance(int index) { return (index + 1) % kSizeEntries; }
    int PendingFree() const;

    alignas(16) uint8_t mRecords[kBytes] = {};
    int mWrite = 0;
    std::atomic<int> mRead{0};
    int32_t mPending[kSizeEntries] = {};
    int mPendingRead = 0;
    int mPendingWrite = 0;
    int32_t mPublished[kSizeEntries] = {};
    std::atomic<int> mPublishedRead{0};
    std::atomic<int> mPublishedWrite{0};
};

template <class Visitor>
void NotificationRing::Drain(Visitor&& visit)
{
    int read = mPublishedRead.load(std::memory_order_relaxed);
    while (read != mPublishedWrite.load(std::memory_order_acquire))
    {
        const int32_t size = mPublished[read];
        int offset = mRead.load(std::memory_order_relaxed);
        if (size == kWrapMarker)
        {
            offset = 0;
        }
        else
        {
            if (size > 0 && offset + size <= kBytes)
                visit(&mRecords[offset], size);
            offset += size;
        }
        mRead.store(offset, std::memory_order_release);
        read = Advance(read);
        mPublishedRead.store(read, std::memory_order_release);
    }
}

} // namespace corrinv
