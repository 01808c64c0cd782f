/*
 * Reads a rising table at a fractional position and finds the position again from a value. Both
 * functions work on a 0..1 scale in which the first entry is 0 and the last is 1, and both settle
 * the ends and not-a-number before touching the table.
 */
#include "math/mapping/orlun/TableInterpolation.h"

#include <cmath>

namespace Quindel::Orlun
{
namespace
{
int LastIndex(float size)
{
    return static_cast<int>(size);
}

// Comparing with n / 2 keeps the result from passing n: 1250 gives 1024 and 1000 gives 512.
int LargestPowerOfTwoNotAbove(int n)
{
    int power = 1;
    while (power <= n / 2)
        power *= 2;
    return power;
}
} // namespace

float InterpolateTable(float x, const float* table, float size)
{
    if (x >= 1.0f)
        return 1.0f;
    if (!(x > 0.0f)) // not a number reads as 0 too
        return 0.0f;
    const int last = LastIndex(size);
    const float s = x * size;
    int i = static_cast<int>(s);
    // For x just below 1 the product can round up to the last index, and table[i + 1] would then
    // lie past the end.
    if (i > last - 1)
        i = last - 1;
    const float v = (table[i + 1] - table[i]) * (s - static_cast<float>(i)) + table[i];
    return (v - table[0]) / (table[last] - table[0]);
}

// In TableA a y of 0.1 aims at 5.0: the search visits 1024, 0, 512, 480, 496 and 500, hits
// exactly, and returns 500 / 1250 = 0.4.
float InverseInterpolateTable(float y, const float* table, float size)
{
    if (y >= 1.0f)
        return 1.0f;
    if (!(y > 0.0f))
        return 0.0f;
    const int last = LastIndex(size);
    const float d = (table[last] - table[0]) * y + table[0];

    int step = LargestPowerOfTwoNotAbove(last);
    int g = step;
    float distance = std::fabs(table[g] - d);
    if (distance == 0.0f)
        return static_cast<float>(step) / size;
    while (step != 0)
    {
        if (g - step >= 0 && std::fabs(table[g - step] - d) < distance)
        {
            g -= step;
            distance = std::fabs(table[g] - d);
            if (distance == 0.0f)
                return static_cast<float>(g) / size;
            step >>= 1;
            continue; // the upward candidate is not tried in this pass
        }
        if (g + step <= last && std::fabs(table[g + step] - d) < distance)
        {
            g += step;
            distance = std::fabs(table[g] - d);
            if (distance == 0.0f)
                return static_cast<float>(g) / size;
        }
        step >>= 1;
    }
    // The nearest entry may lie above the target; stepping down puts the target between g and g +
    // 1.
    if (table[g] > d)
    {
        if (g == 0)
            return 0.0f;
        --g;
    }
    // A target rounded just above the last entry would read past the table.
    if (g >= last)
        g = last - 1;
    return ((d - table[g]) / (table[g + 1] - table[g]) + static_cast<float>(g)) / size;
}
} // namespace Quindel::Orlun
