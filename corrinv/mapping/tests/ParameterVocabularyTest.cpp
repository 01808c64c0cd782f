/*
 * Pins down the arithmetic that turns parameter values into indices, steps and 16-bit words,
 * mostly through tables of inputs and expected results that include the block edges, NaN and
 * values out of range.
 */
#include "mapping/ParameterVocabulary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quindel::Processor
{
namespace
{

TEST(PartParameterIndex, MirrorsTheThreePartBlocks)
{
    // For part 1 the blocks 0..91, 211..221 and 249..609 move up by their own lengths, 92, 11 and
    // 361, so each copy starts right after its original: 249 becomes 610. Indices outside the
    // blocks, such as 92 and 610, and those for part 0 stay unchanged.
    struct Case
    {
        int index, part, expected;
    };
    const Case cases[] = {
        {100, 1, 100}, {50, 1, 142}, {215, 1, 226}, {300, 1, 661}, {700, 1, 700},
        {0, 1, 92},    {91, 1, 183}, {211, 1, 222}, {221, 1, 232}, {249, 1, 610},
        {609, 1, 970}, {50, 0, 50},  {-3, 1, -3},   {92, 1, 92},   {610, 1, 610},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartParameterIndex(c.index, c.part), c.expected) << c.index << "," << c.part;
}

TEST(NormaliseStep, DividesByTheLastStep)
{
    EXPECT_FLOAT_EQ(NormaliseStep(32, 31), 1.0f);
    EXPECT_FLOAT_EQ(NormaliseStep(32, 0), 0.0f);
    // A single step would mean dividing by zero, so the result is 0 whatever the step.
    EXPECT_FLOAT_EQ(NormaliseStep(1, 5), 0.0f);
    EXPECT_FLOAT_EQ(NormaliseStep(9, 2), 0.25f);
}

TEST(NearestInteger, HalvesGoAwayFromZeroAndExtremesClamp)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double x;
        int32_t expected;
    };
    // NaN has no nearest integer and gives 0; values too large for int32_t stop at its limits.
    const Case cases[] = {
        {0.5, 1},
        {1.5, 2},
        {-0.5, -1},
        {-1.5, -2},
        {2.49, 2},
        {-2.49, -2},
        {0.0, 0},
        {nan, 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestInteger(c.x), c.expected) << c.x;
}

TEST(StepOfValue, SelectsTheNearestStepAndStaysInTheList)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int count;
        float value;
        int expected;
    };
    // The value is scaled by count - 1 and halves round up: with 9 steps 0.0625 * 8 = 0.5 gives
    // step 1, while 0.06 * 8 = 0.48 gives 0. Counts of 1 and 0 give step 0.
    const Case cases[] = {
        {9, 0.0f, 0}, {9, 1.0f, 8},  {9, 0.125f, 1}, {9, 0.0625f, 1}, {9, 0.06f, 0}, {2, 0.5f, 1}, {2, 0.49f, 0},
        {4, 2.0f, 3}, {4, -1.0f, 0}, {4, nan, 0},    {4, inf, 3},     {4, -inf, 0},  {1, 0.7f, 0}, {0, 0.7f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepOfValue(c.count, c.value), c.expected) << c.count << "," << c.value;
}

TEST(ModuleWords, ScaleTruncateAndSaturate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value;
        int16_t word;
    };
    // One is 16384, and fractions are cut off: 0.99999 * 16384 is about 16383.8 and becomes 16383.
    // At 3.0 the product 49152 no longer fits and saturates at 32767.
    const Case cases[] = {
        {1.0f, 16384}, {0.99999f, 16383}, {0.00003f, 0},   {-0.5f, -8192},
        {0.5f, 8192},  {3.0f, 32767},     {-3.0f, -32768}, {nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToWord(c.value), c.word) << c.value;
    EXPECT_FLOAT_EQ(WordToValue(16384), 1.0f);
    // A value smaller than one word step is lost on the way through the word.
    EXPECT_FLOAT_EQ(WordToValue(ValueToWord(0.00003f)), 0.0f);
}

TEST(SwitchWord, OnlyAWholeOneSwitchesOn)
{
    EXPECT_EQ(SwitchWord(1.0f), 1);
    EXPECT_EQ(SwitchWord(0.999f), 0);
    EXPECT_EQ(SwitchWord(0.0f), 0);
    EXPECT_EQ(SwitchWord(std::numeric_limits<float>::quiet_NaN()), 0);
}

} // namespace
} // namespace Quindel::Processor
