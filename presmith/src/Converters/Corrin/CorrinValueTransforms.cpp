/*
 * Adjusts single engine values, chosen by parameter index, to the form in which they are stored.
 * Program and multi values have separate entry points with their own index sets, and an index in
 * none of them passes its value through unchanged.
 */
#include "Converters/Corrin/CorrinValueTransforms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Quindel::CorrinValueTransforms
{
namespace
{
// Part 1's switches only: part 2's are stored as the engine gives them.
constexpr std::array<uint32_t, 26> kProgramSwitches = {328, 329, 330, 332, 333, 334, 335, 336, 337, 338, 339, 342, 343,
                                                       423, 424, 425, 427, 428, 429, 430, 431, 432, 433, 434, 437, 438};
constexpr std::array<uint32_t, 17> kMultiSwitches = {981, 984, 985,  987,  988,  989,  992,  993, 994,
                                                     996, 999, 1000, 1002, 1004, 1007, 1008, 1009};

template <size_t N>
bool Contains(const std::array<uint32_t, N>& indices, uint32_t index)
{
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

float Snap(float value)
{
    return value < 0.5f ? 0.0f : 1.0f;
}

// Integer part of value x steps, limited to 0..steps-1 (NaN counts as 0).
int Step(float value, int steps)
{
    const float scaled = value * static_cast<float>(steps);
    // The negated test also catches NaN, which must not reach the integer cast.
    if (!(scaled > 0.0f))
        return 0;
    // Testing the upper limit before the cast keeps infinity and huge values away from a
    // conversion that would be undefined.
    return scaled >= static_cast<float>(steps - 1) ? steps - 1 : static_cast<int>(scaled);
}

float ShapeStep(float value)
{
    // With 0.5 the scaled value is 2.5, so step 2 and a result of about 0.333; 1.0 is held at step
    // 4 and gives 1.
    return static_cast<float>(Step(value, 5) - 1) * 0.33333334f;
}

float RateStep(float value)
{
    struct Mapping
    {
        int step;
        float value;
    };
    static constexpr std::array<Mapping, 11> kRates = {{{2, 0.0f},
                                                        {4, 0.1f},
                                                        {6, 0.2f},
                                                        {8, 0.3f},
                                                        {12, 0.4f},
                                                        {16, 0.5f},
                                                        {24, 0.6f},
                                                        {32, 0.7f},
                                                        {48, 0.8f},
                                                        {64, 0.9f},
                                                        {128, 1.0f}}};
    const int k = Step(value, 129);
    const auto found = std::find_if(kRates.begin(), kRates.end(), [k](const Mapping& m) { return m.step == k; });
    // A step missing from the table leaves the value as it came: 0.5 scales to 64.5, step 64, and
    // becomes 0.9, while 0.04 scales to 5.16, step 5, and stays 0.04.
    return found != kRates.end() ? found->value : value;
}
} // namespace

float TransformProgramValue(uint32_t index, float value)
{
    if (Contains(kProgramSwitches, index))
        return Snap(value);
    if (index == 579 || index == 940)
        return ShapeStep(value);
    if (index == 581 || index == 942)
        return RateStep(value);
    return value;
}

float TransformMultiValue(uint32_t index, float value)
{
    return Contains(kMultiSwitches, index) ? Snap(value) : value;
}
} // namespace Quindel::CorrinValueTransforms
