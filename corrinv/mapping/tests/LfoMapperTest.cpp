/*
 * Tests the LFO mappers by writing values and checking the word that lands in the program model,
 * the value read back, the printed text and the posted messages. Writes through table.SetValue
 * also fill the table's cache, which answers later when a mapper has no value of its own. Sync
 * differs from the rest in that it acts on another parameter, so its test needs a rate mapper in
 * the same table.
 */
#include "PlainMapperRig.h"

#include "mapping/LfoRateMapper.h"
#include "mapping/LfoRiseTimeMapper.h"
#include "mapping/LfoSyncMapper.h"
#include "mapping/LfoWaveMapper.h"

namespace Quindel::Processor::test
{
namespace
{

using LfoWave = PlainMapperRig;

TEST_F(LfoWave, StepsStoreTheirWaveCodes)
{
    using Case = StepCase;
    // Four waves share the range, so the step is value x 3 rounded: 0.16 gives 0.48 and step 0,
    // 0.2 gives 0.6 and step 1, 0.5 gives 1.5 and step 2. The word holds the wave's code, not the
    // step. Values outside 0 to 1 clamp to an end but print nothing, while NaN acts as step 0 and
    // prints its name.
    const Case cases[] = {
        {0.0f, 2, 0.0f, "Sine"},
        {1.0f / 3, 0, 1.0f / 3, "Saw"},
        {2.0f / 3, 1, 2.0f / 3, "Square"},
        {1.0f, 5, 1.0f, "Noise"},
        {0.2f, 0, 1.0f / 3, "Saw"},
        {0.16f, 2, 0.0f, "Sine"},
        {0.5f, 1, 2.0f / 3, "Square"},
        {-1.0f, 2, 0.0f, ""},
        {2.0f, 5, 1.0f, ""},
        {kNaN, 2, 0.0f, "Sine"},
        {kInf, 5, 1.0f, ""},
        {-kInf, 2, 0.0f, ""},
    };
    auto* wave = Store(new LfoWaveMapper("PROG2_LfoWave", "LFO Wave Shape", &model, 2), {222});
    for (const Case& c : cases)
    {
        table.SetValue(222, c.value);
        EXPECT_EQ(Word(2, 23, 16), c.word) << c.value;
        EXPECT_FLOAT_EQ(wave->GetValue(222), c.readBack) << c.value;
        EXPECT_EQ(Text(*wave, 222, c.value), c.text) << c.value;
        EXPECT_EQ(ParameterPosts().back().extra, 222);
        EXPECT_EQ(ParameterPosts().back().prog, 2);
    }
    EXPECT_EQ(Word(1, 23, 16), 0);
    EXPECT_TRUE(wave->IsCustom(222));
    EXPECT_EQ(Id(*wave, 222), "PROG2_LfoWave");
}

TEST_F(LfoWave, CodesOutsideTheListLeaveTheCacheToAnswer)
{
    Store(new LfoWaveMapper("PROG1_LfoWave", "LFO Wave Shape", &model, 1), {211});
    table.SetValue(211, 1.0f);
    // 3 and 4 belong to no wave in the list, so the mapper reports no value and the table falls
    // back to the 1.0 cached by the write above.
    for (int code : {3, 4})
    {
        model.SetModuleParameter(1, 23, 16, static_cast<int16_t>(code));
        EXPECT_EQ(table.GetMapper(211)->GetValue(211), kNoValue);
        EXPECT_FLOAT_EQ(table.GetValue(211), 1.0f);
    }
}

TEST_F(PlainMapperRig, LfoRateIsAPlainWordOfTheLfo)
{
    LfoRateMapper rate("PROG1_LfoRate", "LFO Rate", &model, 1);
    EXPECT_FALSE(rate.IsCustom(0));
    for (float v : UnitGrid())
    {
        rate.SetValue(0, v);
        // The cast drops the fraction, so a write rounds toward zero; 0.25 gives exactly 4096.
        EXPECT_EQ(Word(1, 23, 8), static_cast<int>(v * 16384.0f)) << v;
        EXPECT_NEAR(rate.GetValue(0), v, kWordStep) << v;
    }
    EXPECT_EQ(ParameterPosts().back().extra, 0);
    EXPECT_EQ(Text(rate, 0, 0.25f), "0.250");
}

TEST_F(PlainMapperRig, RiseTimeWritesBothProgramsAndReadsTheFirst)
{
    auto* rise = Store(new LfoRiseTimeMapper(&model), {246});
    EXPECT_EQ(Id(*rise, 246), "LfoRiseT");
    EXPECT_EQ(Name(*rise, 246), "LFO Rise Time");
    EXPECT_FALSE(rise->IsCustom(246));
    table.SetValue(246, 0.5f);
    EXPECT_EQ(Word(1, 30, 7), 8192);
    EXPECT_EQ(Word(2, 30, 7), 8192);
    const auto posts = ParameterPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].prog, 1);
    EXPECT_EQ(posts[1].prog, 2);
    EXPECT_EQ(posts[0].extra, 246);
    EXPECT_EQ(posts[1].extra, 246);
    // Pulls the two programs apart; the read must still give 8192 / 16384 = 0.5 from program 1.
    model.SetModuleParameter(2, 30, 7, 1000);
    EXPECT_FLOAT_EQ(rise->GetValue(246), 0.5f);
    for (float v : UnitGrid())
    {
        rise->SetValue(246, v);
        EXPECT_NEAR(rise->GetValue(246), v, kWordStep) << v;
    }
}

TEST_F(PlainMapperRig, LfoSyncSwitchesAndReappliesThePartsRate)
{
    const StepCase cases[] = {{0.0f, 0, 0.0f, "Off"}, {0.49f, 0, 0.0f, "Off"}, {0.5f, 1, 1.0f, "On"},
                              {1.0f, 1, 1.0f, "On"},  {2.0f, 1, 1.0f, "On"},   {kNaN, 0, 0.0f, "Off"}};
    for (const int prog : {1, 2})
    {
        const int syncIndex = prog == 1 ? 212 : 223;
        const int rateIndex = prog == 1 ? 0 : 92;
        auto* sync = Store(new LfoSyncMapper(&table, "PROG_LfoSync", "LFO Sync", &model, prog), {syncIndex});
        Store(new LfoRateMapper("PROG_LfoRate", "LFO Rate", &model, prog), {rateIndex});
        table.Cache(rateIndex, 0.75f);
        for (const StepCase& c : cases)
        {
            table.reapplied.clear();
            // Clears the rate word so that 12288 (0.75 x 16384) can only come from sync
            // re-applying the cached rate.
            model.SetModuleParameter(prog, 23, 8, 0);
            table.SetValue(syncIndex, c.value);
            EXPECT_EQ(Word(prog, 23, 11), c.word) << c.value;
            EXPECT_EQ(sync->GetValue(syncIndex), c.readBack) << c.value;
            EXPECT_EQ(Text(*sync, syncIndex, c.value), c.text) << c.value;
            EXPECT_EQ(table.reapplied, std::vector<int>{rateIndex}) << c.value;
            EXPECT_EQ(Word(prog, 23, 8), 12288) << c.value;
        }
    }
}

} // namespace
} // namespace Quindel::Processor::test
