// Replaces the global allocation functions of this test binary. Everything is
// forwarded to the C library's own allocator; only the count is added.
#include "CountingAllocator.h"

#include <cstdlib>
#include <new>

// The C library's entry points under their internal names. Calling malloc or free by their usual
// names from here would lead back into the replacements below and recurse.
extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* pointer, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);
    void __libc_free(void* pointer);
}

namespace
{
// Both are per thread, so allocations on other threads do not disturb a measurement.
thread_local bool tCounting = false;
thread_local std::size_t tAllocations = 0;

// Called before the allocation is tried, so a failed request counts as well.
inline void Note()
{
    if (tCounting)
        ++tAllocations;
}

// Goes straight to __libc_malloc, not to malloc, so that one new is counted once. A request for 0
// bytes asks for 1, because new must return a non-null pointer even then.
void* NewOrThrow(std::size_t size)
{
    Note();
    if (void* pointer = __libc_malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment)
{
    Note();
    if (void* pointer = __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}
} // namespace

extern "C"
{
    void* malloc(std::size_t size)
    {
        Note();
        return __libc_malloc(size);
    }
    void* calloc(std::size_t count, std::size_t size)
    {
        Note();
        return __libc_calloc(count, size);
    }
    // Each call counts, including one that leaves the memory in place or frees it.
    void* realloc(void* pointer, std::size_t size)
    {
        Note();
        return __libc_realloc(pointer, size);
    }
    // Releases are not counted, in this function and in the delete operators alike.
    void free(void* pointer)
    {
        __libc_free(pointer);
    }
}

void* operator new(std::size_t size)
{
    return NewOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return NewOrThrow(size);
}
// The nothrow forms pass a null result on to their caller, so they count for themselves instead of
// using the throwing helpers.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    Note();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    Note();
    return __libc_malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AlignedNewOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AlignedNewOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Note();
    return __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Note();
    return __libc_memalign(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}

// The new operators take their memory from __libc_malloc or __libc_memalign, and __libc_free
// releases both. The delete forms can therefore ignore their size and alignment arguments, but
// they must change together with the allocating side.
void operator delete(void* pointer) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer) noexcept
{
    __libc_free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    __libc_free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    __libc_free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept
{
    __libc_free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept
{
    __libc_free(pointer);
}
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(pointer);
}
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(pointer);
}

namespace Quindel::Processor::Test
{
// Starts from zero each time. Scopes on one thread share the counter and the switch, so a nested
// one would reset the outer count and, on ending, switch it off.
ScopedAllocationCount::ScopedAllocationCount()
{
    tAllocations = 0;
    tCounting = true;
}

ScopedAllocationCount::~ScopedAllocationCount()
{
    tCounting = false;
}

// Reads the calling thread's counter, so it has to be asked on the thread that is being measured.
std::size_t ScopedAllocationCount::Count() const
{
    return tAllocations;
}
} // namespace Quindel::Processor::Test
