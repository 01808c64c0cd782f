/*
 * Evaluates curves whose shape is fixed in the code: one polynomial and two tables read by linear
 * interpolation. The table curves return times rather than 0..1 and leave IsAbsolute false, so
 * Mapping still applies its range to them; a range of 0..1 passes the times on unchanged.
 */
#include "math/mapping/FixedCurveMappings.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace Quindel::MappingTools
{
namespace
{
constexpr std::array<float, 21> kEnveloppeTimes = {11,   22,   53,   98,   153,  231,   334,   488,   713,   1038, 1524,
                                                   1992, 3129, 3700, 6017, 7900, 11931, 15200, 21340, 27435, 40000};
constexpr std::array<float, 10> kMixerTimes = {0, 57, 170, 348, 779, 1557, 3720, 11584, 22395, 40525};

// Linear interpolation between table entries spaced 1 / (size - 1) apart; a
// position outside 0..1, or not a number, gives the nearer end.
template <std::size_t Size>
float InterpolateTimes(const std::array<float, Size>& table, float x)
{
    constexpr float steps = static_cast<float>(Size - 1);
    if (x >= 1.0f)
        return table[Size - 1];
    // Written as a negation so that NaN, which fails every comparison, also ends here and never
    // reaches the index cast.
    if (!(x >= 0.0f))
        return table[0];
    const float scaled = x * steps;
    std::size_t i = static_cast<std::size_t>(scaled);
    // Keeps i + 1 inside the table should the product round up to the last index.
    if (i > Size - 2)
        i = Size - 2;
    // In the mixer table x = 0.5 gives scaled 4.5, i = 4 and f = 0.5, halfway between 779 and
    // 1557: 1168.
    const float f = scaled - static_cast<float>(i);
    return (1.0f - f) * table[i] + f * table[i + 1];
}
} // namespace

PotAMapping::PotAMapping(const std::string& tag) : IPotardMapping(tag) {}

float PotAMapping::Map(float x) const
{
    // Nested form of the polynomial; with no constant term, 0 maps exactly to 0. Nothing is
    // clamped here.
    return ((((1.92725f * x - 2.4292266f) * x + 1.5810138f) * x - 0.1339677f) * x + 0.054930616f) * x;
}

float PotAMapping::Unmap(float) const
{
    return 0.0f;
}

EnveloppeTimeMapping::EnveloppeTimeMapping(const std::string& tag) : IPotardMapping(tag) {}

float EnveloppeTimeMapping::Map(float x) const
{
    return InterpolateTimes(kEnveloppeTimes, x);
}

float EnveloppeTimeMapping::Unmap(float) const
{
    return 0.0f;
}

MixerTimeMapping::MixerTimeMapping(const std::string& tag) : IPotardMapping(tag) {}

float MixerTimeMapping::Map(float x) const
{
    return InterpolateTimes(kMixerTimes, x);
}

float MixerTimeMapping::Unmap(float) const
{
    return 0.0f;
}
} // namespace Quindel::MappingTools
