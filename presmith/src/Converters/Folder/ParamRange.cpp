/*
 * Normalises old parameter values and fills the tables that hold their ranges. Map picks linear or
 * stepped treatment from kind; both divide by the width of the range, so max must be greater than
 * min.
 */
#include "Converters/Folder/ParamRange.h"

#include "Converters/Folder/ReaderMessages.h"

#include <algorithm>
#include <cmath>

namespace Quindel
{
namespace
{
// For -1 to 1, a value of -0.5 gives 0.5 / 2 = 0.25; an outside value is first moved to the nearer
// end.
float MapLinear(const ParamRange& range, float value)
{
    const auto low = static_cast<float>(range.min);
    const auto high = static_cast<float>(range.max);
    if (value < low || value > high)
    {
        if (!range.quiet)
            PrintReaderMessage("Error: parameter is out of bounds");
        value = value < low ? low : high;
    }
    return (value - low) / (high - low);
}

float MapStepped(const ParamRange& range, float value)
{
    const float steps = static_cast<float>(range.max - range.min + 1);
    // Kind 3 spreads the steps so that 1.0 lands exactly on the last one; other kinds cut 0..1
    // into equal slots. With three steps, 0.4 gives step 0 for kind 3 and step 1 for kind 2.
    const bool endsIncluded = range.kind == 3;
    const float multiplier = endsIncluded ? steps - 1.0f : steps;
    const float bound = endsIncluded ? steps / (steps - 1.0f) : 1.0f;
    // The small addition lifts a rounded value over its step edge: 0.66666 * 3 alone would fall to
    // step 1, not 2.
    const float step = std::floor((value + 0.00001f) * multiplier);
    if (value > bound)
        PrintReaderMessage("Error: discrete parameter is out of bounds");
    // The cap is needed for 1.0 in equal slots, where three steps would give step 3.
    return std::min(step, steps - 1.0f) / (steps - 1.0f);
}
} // namespace

float ParamRange::Map(float value) const
{
    int effectiveKind = kind;
    // Automatic kind takes a fraction as a stepped position and other values as plain numbers. In
    // a 0 to 9 range, 0.55 gives step 5 and 5 is mapped linearly, so both become 5 / 9. Exactly
    // 1.0 counts as a plain number.
    if (kind == 0)
        effectiveKind = ((value >= 0.0f && value < 1.0f) || (value > 1.0f && value < 1.2f)) ? 2 : 1;
    if (effectiveKind == 1 || effectiveKind == 4 || effectiveKind == 5)
        return MapLinear(*this, value);
    return MapStepped(*this, value);
}

ParamRangeTable MakeParamRangeTable(std::initializer_list<ParamRangeRow> rows)
{
    ParamRangeTable table;
    for (const auto& row : rows)
        table.emplace(row.name, row.range);
    return table;
}

void AddNumberedRows(ParamRangeTable& table, const std::string& prefix, const std::string& suffix, int last,
                     const ParamRange& range)
{
    for (int n = 1; n <= last; ++n)
        table.emplace(prefix + std::to_string(n) + suffix, range);
}
} // namespace Quindel
