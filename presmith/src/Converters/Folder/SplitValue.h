#pragma once

#include <array>
#include <cstdint>

namespace Quindel
{
// Per byte k of a split value: byte = part / divisor - offset.
struct SplitValueVariant
{
    std::array<std::int32_t, 4> divisors;
    std::array<std::int32_t, 4> offsets;
};

// The two ways the previous edition wrote a float as four integers.
const SplitValueVariant& GetSplitValueVariant(bool second);

// Joins the four decoded bytes (not masked to 8 bits) into a float pattern.
float DecodeSplitValue(const std::array<std::int32_t, 4>& parts, bool secondVariant);
} // namespace Quindel
