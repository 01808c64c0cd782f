#include "Converters/Folder/SplitValue.h"

#include <cstring>

namespace Quindel
{
namespace
{
// Bytes 1 and 3 are written alike by both variants; bytes 0 and 2 differ.
const SplitValueVariant kFirstVariant{{3, 5, 7, 11}, {1, 2, 3, 4}};
const SplitValueVariant kSecondVariant{{13, 5, 17, 11}, {6, 2, 9, 4}};
} // namespace

const SplitValueVariant& GetSplitValueVariant(bool second)
{
    return second ? kSecondVariant : kFirstVariant;
}

float DecodeSplitValue(const std::array<std::int32_t, 4>& parts, bool secondVariant)
{
    const SplitValueVariant& variant = GetSplitValueVariant(secondVariant);
    std::uint32_t pattern = 0;
    for (int k = 0; k < 4; ++k)
    {
        // 64-bit intermediate: the offset must not overflow an extreme part.
        const std::int64_t byte = static_cast<std::int64_t>(parts[k] / variant.divisors[k]) - variant.offsets[k];
        pattern |= static_cast<std::uint32_t>(byte) << (8 * k);
    }
    float value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
}
} // namespace Quindel
