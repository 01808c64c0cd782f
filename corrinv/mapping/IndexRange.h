#pragma once

namespace Quindel::Processor
{
// True when low <= index <= high.
inline bool InRange(int index, int low, int high)
{
    return index >= low && index <= high;
}
} // namespace Quindel::Processor
