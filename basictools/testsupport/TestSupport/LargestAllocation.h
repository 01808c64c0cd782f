#pragma once

#include <cstddef>

namespace Quindel::Testing
{
// The largest single allocation through operator new made while the probe
// lives, the most bytes those allocations held at once and the sum of them
// all. Linking it replaces the global operator new of the test program.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t Bytes() const;
    // The peak of the bytes allocated since the probe began and not yet freed.
    std::size_t PeakHeldBytes() const;
    // The sum of every allocation's size while the probe lives: a bound of
    // the memory the code held at any time.
    std::size_t TotalBytes() const;
};
} // namespace Quindel::Testing
