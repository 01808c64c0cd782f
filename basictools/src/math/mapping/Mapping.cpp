/*
 * Joins a shared curve with a value range. Towards a value, the position is clamped, bent by the
 * curve and stretched over the range; the way back runs these steps in reverse through Unmap.
 * Absolute curves skip the range in both directions. Display text is made separately and doesn't
 * use the curve.
 */
#include "math/mapping/Mapping.h"

#include "math/mapping/PotardMappingUtils.h"

#include <cmath>
#include <cstdio>

namespace Quindel::MappingTools
{
namespace
{
constexpr int kAutomaticPrecision = -1;
constexpr double kSmallestShown = 2.220446049250313e-16;

// NaN fails both comparisons and is returned as it is.
float Clamp(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// Judges the value before rounding, so 9.999 gets two decimals and shows as "10.00".
int DecimalsByMagnitude(float value)
{
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0f)
        return 2;
    if (magnitude < 1.0f)
        return 3;
    if (magnitude < 10.0f)
        return 2;
    if (magnitude < 100.0f)
        return 1;
    return 0;
}
} // namespace

Mapping::Mapping(float min, float max, const std::string& tag, int precision)
    : mMin(min), mMax(max), mPrecision(precision), mFinePrecision(precision), mCurve(GetPotardMapping(tag))
{
}

float Mapping::ValueToNormalized(float value) const
{
    // An absolute curve receives the raw value, neither clamped nor scaled.
    float normalized = value;
    if (!mCurve->IsAbsolute())
        normalized = NormalizeInRange(Clamp(value, mMin, mMax), mMin, mMax);
    return Clamp(mCurve->Unmap(normalized), 0.0f, 1.0f);
}

float Mapping::NormalizedToValue(float position) const
{
    const float x = Clamp(position, 0.0f, 1.0f);
    if (mCurve->IsAbsolute())
        return mCurve->Map(x);
    return DenormalizeFromRange(mCurve->Map(x), mMin, mMax);
}

std::string Mapping::ValueToText(float value, bool alternative) const
{
    int decimals = alternative ? mFinePrecision : mPrecision;
    if (decimals == kAutomaticPrecision)
        decimals = DecimalsByMagnitude(value);
    const double scale = std::pow(10.0, decimals);
    // Rounding before printing settles ties: 0.125 with two decimals becomes 0.13, where printf
    // alone would commonly give 0.12.
    double rounded = std::round(static_cast<double>(value) * scale) / scale; // halves away from zero
    if (std::fabs(rounded) < kSmallestShown)
        rounded = 0.0; // no "-0.00"
    char text[256];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

void Mapping::SetPrecisions(int precision, int finePrecision)
{
    mPrecision = precision;
    mFinePrecision = finePrecision;
}

float NormalizeInRange(float value, float min, float max)
{
    const float range = max - min;
    // An empty range would otherwise divide by zero.
    return range == 0.0f ? 0.0f : (value - min) / range;
}

float DenormalizeFromRange(float x, float min, float max)
{
    return (max - min) * x + min;
}
} // namespace Quindel::MappingTools
