/*
 * Replaces NaN in host values with 0 and, in UnitValue, also limits the range.
 */
#include "mapping/HostValue.h"

#include <algorithm>
#include <cmath>

namespace Quindel::Processor
{

float NumberOrZero(float value)
{
    return std::isnan(value) ? 0.0f : value;
}

float UnitValue(float value)
{
    // NaN has to go first, because std::clamp would return it unchanged.
    return std::clamp(NumberOrZero(value), 0.0f, 1.0f);
}

} // namespace Quindel::Processor
