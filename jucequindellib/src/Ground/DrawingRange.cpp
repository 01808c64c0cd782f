/*
 * Wraps turns with fmod, so 450 gives 90 and -450 gives -90, and clamps other ranges.
 */
#include "Ground/DrawingRange.h"

#include <algorithm>
#include <cmath>

namespace Quindel::JuceQuindelLib::Ground
{
double HeldDrawingNumber(double value, DrawingRange range)
{
    if (range.mTurn)
        return std::fmod(value, 360.0);
    return std::clamp(value, range.mLowest, range.mHighest);
}
} // namespace Quindel::JuceQuindelLib::Ground
