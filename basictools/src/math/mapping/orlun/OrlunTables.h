#pragma once

#include <vector>

namespace Quindel::Orlun
{
// The stepped value tables of the hardware knobs, by table index 0..6, and
// the range each index maps to.
struct OrlunTable
{
    const std::vector<float>* values; // T[0..size]
    float size;                       // the last index
    float low;                        // the value at position 0
    float high;                       // the value at position 1
};

inline constexpr int kOrlunTableCount = 7;

// The table of an index in 0..kOrlunTableCount - 1.
OrlunTable GetOrlunTable(int index);
} // namespace Quindel::Orlun
