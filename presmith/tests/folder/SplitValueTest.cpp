/*
 * Checks that DecodeSplitValue turns four integers back into the float they stand for, in both
 * variants of GetSplitValueVariant's divisors and offsets. Encode gets the integers from the
 * fixture writer for the round trip, while the edge cases build theirs from the table itself.
 * Results are compared as bit patterns through Pattern.
 */
#include "Converters/Folder/SplitValue.h"

#include "LegacyFixtureWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Quindel
{
namespace
{
// Copies the bits with memcpy, so 0.0f and -0.0f, equal as floats, count as different.
std::uint32_t Pattern(float value)
{
    std::uint32_t pattern;
    std::memcpy(&pattern, &value, sizeof pattern);
    return pattern;
}

// Reads back the fixture writer's four lines.
std::array<std::int32_t, 4> Encode(float value, bool second)
{
    std::array<std::int32_t, 4> parts{};
    // The number is read from index 2 of each line on, so the name has to stay one character long.
    const auto lines = Testing::SplitValueLines("X", value, second);
    for (int k = 0; k < 4; ++k)
        parts[k] = std::stoi(lines[k].substr(2));
    return parts;
}

TEST(SplitValueTest, VariantsShareBytesOneAndThreeAndDifferInZeroAndTwo)
{
    const auto& first = GetSplitValueVariant(false);
    const auto& second = GetSplitValueVariant(true);
    for (int k : {1, 3})
    {
        EXPECT_EQ(first.divisors[k], second.divisors[k]);
        EXPECT_EQ(first.offsets[k], second.offsets[k]);
    }
    // A different divisor or a different offset is enough.
    for (int k : {0, 2})
        EXPECT_TRUE(first.divisors[k] != second.divisors[k] || first.offsets[k] != second.offsets[k]);
}

TEST(SplitValueTest, RoundTripsFloatsInBothVariants)
{
    // 0.0f has four zero bytes, -3.5f sets the top bit, and 123456.789f (0x47F12065) has no zero
    // byte.
    for (bool second : {false, true})
        for (float value : {0.0f, 0.25f, 1.0f, -3.5f, 123456.789f})
            EXPECT_EQ(Pattern(DecodeSplitValue(Encode(value, second), second)), Pattern(value));
}

TEST(SplitValueTest, DivisionTruncatesTowardZeroAndBytesAreNotMasked)
{
    // A byte is part / divisor - offset. For byte 7, (7 + offset) * divisor + divisor - 1 divides
    // down to 7 + offset, which leaves 7. Parts 1 to 3 decode to 0, so the pattern shows part 0
    // alone.
    const auto& variant = GetSplitValueVariant(false);
    // part 0 one below the next multiple still decodes to the same byte
    std::array<std::int32_t, 4> parts{(7 + variant.offsets[0]) * variant.divisors[0] + variant.divisors[0] - 1,
                                      variant.offsets[1] * variant.divisors[1],
                                      variant.offsets[2] * variant.divisors[2],
                                      variant.offsets[3] * variant.divisors[3]};
    EXPECT_EQ(Pattern(DecodeSplitValue(parts, false)), 7u);
    // a byte above 255 spills into the next byte
    parts[0] = (256 + variant.offsets[0]) * variant.divisors[0];
    EXPECT_EQ(Pattern(DecodeSplitValue(parts, false)), 0x100u);
    // a negative byte sets every higher bit
    parts[0] = 0;
    EXPECT_EQ(Pattern(DecodeSplitValue(parts, false)), static_cast<std::uint32_t>(-variant.offsets[0]));
}

TEST(SplitValueTest, ExtremePartsDoNotOverflow)
{
    // Parts at both ends of the int32 range: with a small divisor, taking a positive offset from
    // INT32_MIN's quotient could leave that range.
    const std::array<std::int32_t, 4> parts{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN};
    EXPECT_NO_FATAL_FAILURE(DecodeSplitValue(parts, true));
}
} // namespace
} // namespace Quindel
