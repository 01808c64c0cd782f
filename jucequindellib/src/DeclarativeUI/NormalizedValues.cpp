/*
 * Turns a step index or a whole number into its fraction of the span, without clamping: index 3 of
 * 5 gives 0.75, index 5 gives 1.25.
 */
#include "DeclarativeUI/NormalizedValues.h"

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
float IndexToNormalized(int index, int count)
{
    const int steps = count - 1;
    if (steps == 0)
        return 0.0f;
    return static_cast<float>(index) / static_cast<float>(steps);
}

float RangeToNormalized(int value, int min, int max)
{
    // Value 15 in 10 to 30 gives 0.25, and a value below min gives a negative result.
    const int range = max - min;
    if (range == 0)
        return 0.0f;
    return static_cast<float>(value - min) / static_cast<float>(range);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
