/*
 * Converts between normalised float values, step numbers, 16-bit module words and per-part table
 * indices. The conversions to a step or a word go through TruncatedInteger, which settles NaN and
 * overflow before the cast, and then clamp to the narrower range they return.
 */
#include "mapping/ParameterVocabulary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quindel::Processor
{

int PartParameterIndex(int index, int part)
{
    // Each block of part-0 indices is followed directly by its part-1 twin, so the offset is the
    // block's length: 8 becomes 100, 217 becomes 228 and 482 becomes 843.
    if (index >= 0 && index <= 91)
        return index + 92 * part;
    if (index >= 211 && index <= 221)
        return index + 11 * part;
    if (index >= 249 && index <= 609)
        return index + 361 * part;
    return index;
}

float NormaliseStep(int count, int step)
{
    const int last = count - 1;
    if (last == 0)
        return 0.0f;
    return static_cast<float>(step) / static_cast<float>(last);
}

int32_t TruncatedInteger(double x)
{
    // Clamping would let NaN through, and casting NaN to an integer is undefined.
    if (std::isnan(x))
        return 0;
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(x), low, high));
}

int32_t NearestInteger(double x)
{
    return TruncatedInteger(x < 0.0 ? x - 0.5 : x + 0.5);
}

int StepOfValue(int count, float value)
{
    if (count <= 1)
        return 0;
    const int step = NearestInteger(static_cast<double>(count - 1) * static_cast<double>(value));
    return std::clamp(step, 0, count - 1);
}

int16_t ValueToWord(float value)
{
    const int32_t word = TruncatedInteger(static_cast<double>(value) * kWordOne);
    return static_cast<int16_t>(
        std::clamp<int32_t>(word, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

float WordToValue(int word)
{
    return static_cast<float>(word) / static_cast<float>(kWordOne);
}

int16_t SwitchWord(float value)
{
    const int32_t word = TruncatedInteger(static_cast<double>(value));
    return static_cast<int16_t>(
        std::clamp<int32_t>(word, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace Quindel::Processor
