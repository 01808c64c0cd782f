#pragma once

#include <cstddef>

namespace Quindel::Testing
{
// The largest single allocation through operator new made while the probe
// lives, and the sum of them all. Linking it replaces the global operator new of the test program.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t Bytes() const;
    // The sum of every allocation's size while the probe lives: a bound of
    // the memory the code held at any time.
    std::size_t TotalBytes() const;
};
} // namespace Quindel::Testing
