/*
 * Checks the filter slope mapper, which turns a table value into a slope word of 0 or 1 in module
 * 5 and then has the table apply the resonance again. The first test puts a slope and a resonance
 * mapper into a table and follows one write through to both words. The second drives a slope
 * mapper directly, without registering it in the table.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperIncrementFilterSlope.h"
#include "mapping/ParameterMapperNormal.h"

namespace Quindel::Processor::test
{
namespace
{

using FilterSlope = PlainMapperRig;

TEST_F(FilterSlope, SwitchesTheSlopeAndReappliesTheResonance)
{
    struct Case
    {
        int prog, slopeIndex, resonanceIndex;
        float value;
        int word;
        float readBack;
        const char* text;
    };
    // From the cases shown, 0.49 gives word 0 and 0.6 gives word 1; NaN and negative values give
    // 0. The indices of program 2 lie 92 above those of program 1.
    const Case cases[] = {
        {1, 14, 13, 0.6f, 1, 1.0f, "24dB"},   {1, 14, 13, 0.49f, 0, 0.0f, "12dB"},
        {2, 106, 105, 1.0f, 1, 1.0f, "24dB"}, {2, 106, 105, 0.0f, 0, 0.0f, "12dB"},
        {1, 14, 13, 2.0f, 1, 1.0f, "12dB"},   {1, 14, 13, kNaN, 0, 0.0f, "12dB"},
        {1, 14, 13, -1.0f, 0, 0.0f, "12dB"},  {2, 106, 105, kInf, 1, 1.0f, "12dB"},
    };
    for (const Case& c : cases)
    {
        // A new table for each case starts with an empty reapplied list, so exactly one entry is
        // expected.
        PlainTable own(&model);
        const auto slope = std::make_shared<ParameterMapperIncrementFilterSlope>(&own, "PROG1_LpfSlop", "Filter slope",
                                                                                 &model, c.prog, 5, 11);
        own.SetMapper(c.slopeIndex, slope);
        own.SetMapper(c.resonanceIndex,
                      std::make_shared<ParameterMapperNormal>("Res", "Resonance", &model, c.prog, 5, 8));
        // The cached resonance and its word are made to differ on purpose. The word can return to
        // 0.25 x 16384 = 4096 only if the slope write applies the cached value again.
        own.Cache(c.resonanceIndex, 0.25f);
        model.SetModuleParameter(c.prog, 5, 8, 0);
        own.SetValue(c.slopeIndex, c.value);
        EXPECT_EQ(Word(c.prog, 5, 11), c.word) << c.value;
        EXPECT_EQ(slope->GetValue(c.slopeIndex), c.readBack) << c.value;
        EXPECT_EQ(Text(*slope, c.slopeIndex, c.value), c.text) << c.value;
        EXPECT_EQ(own.reapplied, std::vector<int>{c.resonanceIndex}) << c.value;
        EXPECT_EQ(Word(c.prog, 5, 8), 4096) << c.value;
    }
}

TEST_F(FilterSlope, AnyNonZeroSlopeWordReadsAs24dB)
{
    ParameterMapperIncrementFilterSlope slope(&table, "PROG1_LpfSlop", "Filter slope", &model, 1, 5, 11);
    model.SetModuleParameter(1, 5, 11, 3);
    EXPECT_EQ(slope.GetValue(14), 1.0f);
    // Cleared here so that the first post found below comes from the slope write and not from the
    // set-up.
    model.posted.clear();
    slope.SetValue(14, 1.0f);
    ASSERT_FALSE(ParameterPosts().empty());
    EXPECT_EQ(ParameterPosts().front().extra, -1);
    EXPECT_TRUE(slope.IsCustom(14));
}

} // namespace
} // namespace Quindel::Processor::test
