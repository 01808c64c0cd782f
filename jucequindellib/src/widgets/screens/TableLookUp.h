#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace Quindel::JuceQuindelLib
{
// The value within 0..1; NaN, as a preset may carry, reads as 0.
inline float ClampToUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// The value 0..1 walked over the table's equal segments, linear between the
// entries: below 0 (and NaN) the first entry, from 1 the last.
template <std::size_t N>
float LookUpTable(const std::array<float, N>& table, float value)
{
    if (value >= 1.0f)
        return table[N - 1];
    if (!(value >= 0.0f))
        return table[0];
    const float scaled = static_cast<float>(N - 1) * value;
    const std::size_t index = static_cast<std::size_t>(scaled);
    const float fraction = scaled - static_cast<float>(index);
    return (1.0f - fraction) * table[index] + fraction * table[index + 1];
}
} // namespace Quindel::JuceQuindelLib
