#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace Quindel::UpdateManager
{
// A lock-free ring for exactly one producer and one consumer thread. It holds
// at most Slots - 1 values: full when advancing the write index would reach
// the read index. Each index lies on a cache line of its own.
template <typename T, std::size_t Slots>
class SpscRing
{
public:
    // False (and nothing stored) when the ring is full.
    bool Push(const T& value)
    {
        const std::size_t write = mWrite.load(std::memory_order_relaxed);
        const std::size_t next = (write + 1) % Slots;
        if (next == mRead.load(std::memory_order_acquire))
            return false;
        mSlots[write] = value;
        mWrite.store(next, std::memory_order_release);
        return true;
    }

    // False when the ring is empty.
    bool Pop(T& value)
    {
        const std::size_t read = mRead.load(std::memory_order_relaxed);
        if (read == mWrite.load(std::memory_order_acquire))
            return false;
        value = mSlots[read];
        mRead.store((read + 1) % Slots, std::memory_order_release);
        return true;
    }

    bool Empty() const { return mRead.load(std::memory_order_acquire) == mWrite.load(std::memory_order_acquire); }

private:
    alignas(64) std::atomic<std::size_t> mWrite{0};
    alignas(64) std::atomic<std::size_t> mRead{0};
    alignas(64) std::array<T, Slots> mSlots{};
};
} // namespace Quindel::UpdateManager
