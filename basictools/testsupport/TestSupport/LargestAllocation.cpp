#include "TestSupport/LargestAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace
{
std::atomic<bool> gArmed{false};
std::atomic<std::size_t> gLargest{0};
std::atomic<std::size_t> gTotal{0};
// Bytes held through operator new, counted at all times so that a probe sees
// what the code under test adds to what was held when it began.
std::atomic<std::int64_t> gHeld{0};
std::atomic<std::int64_t> gHeldAtStart{0};
std::atomic<std::int64_t> gPeakHeld{0};
// While armed, a request beyond this is recorded and refused, so that a reader
// that trusts a crafted length fails its test instead of exhausting the machine.
constexpr std::size_t kRefusedSize = std::size_t{256} << 20;

void RaiseTo(std::atomic<std::int64_t>& peak, std::int64_t value)
{
    std::int64_t seen = peak.load(std::memory_order_relaxed);
    while (value > seen && !peak.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}

void* Allocate(std::size_t size)
{
    if (gArmed.load(std::memory_order_relaxed))
    {
        gTotal.fetch_add(size, std::memory_order_relaxed);
        std::size_t seen = gLargest.load(std::memory_order_relaxed);
        while (size > seen && !gLargest.compare_exchange_weak(seen, size, std::memory_order_relaxed))
        {
        }
        if (size > kRefusedSize)
            throw std::bad_alloc();
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (!memory)
        throw std::bad_alloc();
    // The usable size, not the requested one: the release sees only the pointer.
    const auto held = static_cast<std::int64_t>(malloc_usable_size(memory));
    const std::int64_t now = gHeld.fetch_add(held, std::memory_order_relaxed) + held;
    if (gArmed.load(std::memory_order_relaxed))
        RaiseTo(gPeakHeld, now);
    return memory;
}

void Release(void* memory) noexcept
{
    if (!memory)
        return;
    gHeld.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    Release(memory);
}

void operator delete[](void* memory) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Release(memory);
}

namespace Quindel::Testing
{
LargestAllocation::LargestAllocation()
{
    gLargest = 0;
    gTotal = 0;
    gHeldAtStart = gHeld.load();
    gPeakHeld = gHeldAtStart.load();
    gArmed = true;
}

LargestAllocation::~LargestAllocation()
{
    gArmed = false;
}

std::size_t LargestAllocation::Bytes() const
{
    return gLargest.load();
}

std::size_t LargestAllocation::PeakHeldBytes() const
{
    return static_cast<std::size_t>(gPeakHeld.load() - gHeldAtStart.load());
}

std::size_t LargestAllocation::TotalBytes() const
{
    return gTotal.load();
}
} // namespace Quindel::Testing
