#pragma once

#include <cstddef>

namespace Quindel::Testing
{
// The largest single allocation through operator new made while the probe
// lives. Linking it replaces the global operator new of the test program.
class LargestAllocation
{
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    std::size_t Bytes() const;
};
} // namespace Quindel::Testing
