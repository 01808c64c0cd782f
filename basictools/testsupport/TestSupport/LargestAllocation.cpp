#include "TestSupport/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> gArmed{false};
std::atomic<std::size_t> gLargest{0};
std::atomic<std::size_t> gTotal{0};
// While armed, a request beyond this is recorded and refused, so that a reader
// that trusts a crafted length fails its test instead of exhausting the machine.
constexpr std::size_t kRefusedSize = std::size_t{256} << 20;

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
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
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
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace Quindel::Testing
{
LargestAllocation::LargestAllocation()
{
    gLargest = 0;
    gTotal = 0;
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

std::size_t LargestAllocation::TotalBytes() const
{
    return gTotal.load();
}
} // namespace Quindel::Testing
