#pragma once

#include <cstddef>

namespace Quindel::Processor::Test
{
// Counts the heap allocations (operator new in every form, malloc, calloc,
// realloc) that the calling thread makes while its counting is switched on.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();
    ScopedAllocationCount(const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator=(const ScopedAllocationCount&) = delete;

    std::size_t Count() const;
};
} // namespace Quindel::Processor::Test
