/*
 * Converts between whole steps or ranges and values from 0 to 1, guarding the divisions against a
 * zero span.
 */
#include "DeclarativeUI/Components/NormalizedValues.h"

#include <cmath>
#include <limits>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
float IndexToNormalized(int index, int count)
{
    const int steps = count - 1;
    if (steps == 0)
        return 0.0f;
    return static_cast<float>(index) / static_cast<float>(steps);
}

int NormalizedToIndex(float value, int count)
{
    if (count < 1 || std::isnan(value))
        return 0;
    // With 4 steps, 0.5 gives 2.0 and so step 2, while 1.0 gives 4.0 and is capped at 3. The cap
    // also catches infinity before the conversion to int.
    const float product = static_cast<float>(count) * value;
    if (product >= static_cast<float>(count - 1))
        return count - 1;
    // Below the int range the conversion would be undefined.
    if (product <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

float RangeToNormalized(int value, int min, int max)
{
    const int range = max - min;
    if (range == 0)
        return 0.0f;
    return static_cast<float>(value - min) / static_cast<float>(range);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
