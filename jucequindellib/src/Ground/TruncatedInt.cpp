/*
 * Brings floating-point numbers into a given range, answering NaN first because its comparisons
 * with the limits are all false.
 */
#include "Ground/TruncatedInt.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib::Ground
{
int TruncatedInt(double value, WholeRange range)
{
    if (std::isnan(value))
        return 0;
    // Both limits are tested before the cast: in kPixelRange 2000000.0 gives 1048576, while -3.7
    // gives -3.
    if (value <= static_cast<double>(range.mLowest))
        return range.mLowest;
    if (value >= static_cast<double>(range.mHighest))
        return range.mHighest;
    return static_cast<int>(value);
}

float BoundedPixel(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, static_cast<float>(kPixelRange.mLowest), static_cast<float>(kPixelRange.mHighest));
}
} // namespace Quindel::JuceQuindelLib::Ground
