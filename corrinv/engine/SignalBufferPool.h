#pragma once

#include <cstdint>

namespace corrinv
{

constexpr int kBlockSize = 32;
constexpr int kSignalBufferCount = 256;

// The kernel's 256 audio-rate buffers of one block each, handed out through a free list.
class SignalBufferPool
{
public:
    SignalBufferPool();

    int Pop();                    // buffer number, or -1 when none is free
    void Push(int number);        // ignores numbers that are not in use
    float* GetBuffer(int number); // none for numbers outside 0..255
    int FreeCount() const;

private:
    static constexpr int16_t kInUse = -2;
    struct Record
    {
        int16_t nextFree;
        int16_t ownNumber;
        float samples[kBlockSize];
    };
    int32_t mHead;
    Record mRecords[kSignalBufferCount];
};

} // namespace corrinv
