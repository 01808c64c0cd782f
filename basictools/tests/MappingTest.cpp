/*
 * Checks Mapping, which joins a curve to a value range and to the printing of values. A position
 * is bent by the curve and then spread over the range, and ValueToNormalized goes the opposite
 * way; an absolute curve delivers real values itself. The text tests cover the choice of decimals
 * and the rounding.
 */
#include "math/mapping/Mapping.h"
#include "core/CException.h"
#include "math/mapping/PotardMappingUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quindel;
using namespace Quindel::MappingTools;

// Halfway between 20 and 20000 is 20 + 0.5 * 19980 = 10010. Input outside the range sticks to the
// nearer end, and a range of zero width answers 0 for any value tried.
TEST(Mapping, RangeAndClamps)
{
    const Mapping frequency(20.0f, 20000.0f, "linear", -1);
    EXPECT_FLOAT_EQ(frequency.NormalizedToValue(0.5f), 10010.0f);
    EXPECT_FLOAT_EQ(frequency.NormalizedToValue(-1.0f), 20.0f);
    EXPECT_FLOAT_EQ(frequency.NormalizedToValue(2.0f), 20000.0f);
    EXPECT_FLOAT_EQ(frequency.ValueToNormalized(30000.0f), 1.0f);
    EXPECT_FLOAT_EQ(frequency.ValueToNormalized(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(frequency.ValueToNormalized(10010.0f), 0.5f);

    const Mapping empty(5.0f, 5.0f, "linear", -1);
    for (float value : {-3.0f, 5.0f, 7.0f})
        EXPECT_EQ(empty.ValueToNormalized(value), 0.0f) << value;
}

// 0.5 squared is 0.25, and 10 + 0.25 * 10 = 12.5. Applying the range first would give a different
// result.
TEST(Mapping, CurveBendsThePositionBeforeTheRange)
{
    const Mapping mapping(10.0f, 20.0f, "X(2)", -1);
    EXPECT_FLOAT_EQ(mapping.NormalizedToValue(0.5f), 12.5f);
    EXPECT_FLOAT_EQ(mapping.ValueToNormalized(12.5f), 0.5f);
}

TEST(Mapping, AbsoluteCurveIgnoresTheRange)
{
    const Mapping mapping(0.0f, 1.0f, "OrlunTable(Orl50Herz)", -1);
    EXPECT_FLOAT_EQ(mapping.NormalizedToValue(0.5f), 7.5f);
    EXPECT_FLOAT_EQ(mapping.NormalizedToValue(1.0f), 50.0f);
    // 5 out of 50 is entry 500 of 1250, hence 0.4. Clamping the value to 1 first would end at
    // entry 100, or 0.08.
    EXPECT_FLOAT_EQ(mapping.ValueToNormalized(5.0f), 0.4f); // not clamped to 0..1 first
    EXPECT_FLOAT_EQ(mapping.ValueToNormalized(99.0f), 1.0f);
}

TEST(Mapping, CopiesShareTheCurve)
{
    const Mapping original(1.0f, 2.0f, "Exp(3)", 2);
    const Mapping copy = original;
    EXPECT_EQ(copy.GetCurve(), original.GetCurve());
    EXPECT_EQ(copy.GetCurve(), GetPotardMapping("Exp(3)"));
    EXPECT_EQ(copy.GetMin(), 1.0f);
    EXPECT_EQ(copy.GetMax(), 2.0f);
    EXPECT_EQ(copy.GetPrecision(), 2);
    EXPECT_EQ(copy.GetFinePrecision(), 2); // both precisions from the one argument
}

TEST(Mapping, UnknownCurveThrows)
{
    EXPECT_THROW(Mapping(0.0f, 1.0f, "Nope(1)", -1), CException);
}

// Below 1 three decimals are shown, below 10 two, below 100 one and from there none, while exact
// zero gets two. The choice is made before rounding, so 99.99 becomes "100.0" and not "100".
TEST(Mapping, ValueToTextByMagnitude)
{
    const Mapping automatic(0.0f, 1000.0f, "linear", -1);
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00"},    {0.5f, "0.500"},    {-0.25f, "-0.250"},
        {5.25f, "5.25"},   {-5.5f, "-5.50"},   {50.25f, "50.3"}, // halves away from zero, not the printer's rounding
        {150.5f, "151"},   {-150.5f, "-151"},  {99.99f, "100.0"},
        {1234.4f, "1234"}, {0.0004f, "0.000"}, {-0.0004f, "0.000"}, // no negative zero
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(automatic.ValueToText(value, false), text) << value;
}

TEST(Mapping, ValueToTextWithFixedAndFinePrecision)
{
    Mapping mapping(0.0f, 10.0f, "linear", 1);
    EXPECT_EQ(mapping.ValueToText(4.2371f, false), "4.2");
    EXPECT_EQ(mapping.ValueToText(4.2371f, true), "4.2");
    mapping.SetPrecisions(1, 3);
    EXPECT_EQ(mapping.ValueToText(4.2371f, false), "4.2");
    EXPECT_EQ(mapping.ValueToText(4.2371f, true), "4.237");
    // A precision of -1 goes back to choosing by magnitude, so the fine text has two decimals.
    mapping.SetPrecisions(0, -1);
    EXPECT_EQ(mapping.ValueToText(-2.5f, false), "-3");
    EXPECT_EQ(mapping.ValueToText(-0.4f, false), "0");
    EXPECT_EQ(mapping.ValueToText(4.2371f, true), "4.24");
}

TEST(Mapping, NormalizeAndDenormalizeDoNotClamp)
{
    EXPECT_FLOAT_EQ(NormalizeInRange(15.0f, 0.0f, 10.0f), 1.5f);
    EXPECT_EQ(NormalizeInRange(15.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(DenormalizeFromRange(-0.5f, 0.0f, 10.0f), -5.0f);
}
