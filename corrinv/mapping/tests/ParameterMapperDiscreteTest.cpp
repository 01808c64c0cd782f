/*
 * Tests the mapper that splits 0 to 1 into equal steps and stores the step number itself in the
 * model. Writes round value x (steps - 1) and clamp the result; reads divide the word by steps -
 * 1. A word outside the list gives no value, so that the table's cache answers instead. The
 * two-step mapper prints On or Off, the others the step number.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperDiscrete.h"

namespace Quindel::Processor::test
{
namespace
{

using DiscreteMapper = PlainMapperRig;

TEST_F(DiscreteMapper, TwoStepsSwitchAtTheHalfAndReadOnOff)
{
    using Case = StepCase;
    const Case cases[] = {{0.0f, 0, 0.0f, "Off"}, {0.49f, 0, 0.0f, "Off"}, {0.5f, 1, 1.0f, "On"},
                          {1.0f, 1, 1.0f, "On"},  {-1.0f, 0, 0.0f, "Off"}, {2.0f, 1, 1.0f, "On"},
                          {kNaN, 0, 0.0f, "Off"}, {kInf, 1, 1.0f, "On"},   {-kInf, 0, 0.0f, "Off"}};
    auto* sync = Store(new ParameterMapperDiscrete("PROG1_Osc2Syn", "Oscillator 2 sync", &model, 1, 3, 11, 2), {5});
    EXPECT_TRUE(sync->IsCustom(5));
    for (const Case& c : cases)
    {
        table.SetValue(5, c.value);
        EXPECT_EQ(Word(1, 3, 11), c.word) << c.value;
        EXPECT_EQ(sync->GetValue(5), c.readBack) << c.value;
        EXPECT_EQ(Text(*sync, 5, c.value), c.text) << c.value;
        EXPECT_EQ(ParameterPosts().back().extra, 5);
    }
}

TEST_F(DiscreteMapper, ManyStepsStoreTheStepAndPrintIt)
{
    struct Case
    {
        float value;
        int step;
    };
    // Halves go away from zero: 4 x 0.125 = 0.5 selects step 1.
    const Case cases[] = {{0.0f, 0},  {0.125f, 1}, {0.12f, 0}, {0.5f, 2},  {0.875f, 4}, {1.0f, 4},
                          {-1.0f, 0}, {2.0f, 4},   {kInf, 4},  {-kInf, 0}, {kNaN, 0}};
    ParameterMapperDiscrete mode("PROG1_SeqMode", "Sequencer Mode", &model, 1, 24, 14, 5);
    for (const Case& c : cases)
    {
        mode.SetValue(579, c.value);
        EXPECT_EQ(Word(1, 24, 14), c.step) << c.value;
        // With five steps, 0.875 x 4 = 3.5 rounds to 4 and reads back as 4 / 4 = 1.0, so a read
        // gives the step's value, not the one written.
        EXPECT_FLOAT_EQ(mode.GetValue(579), c.step / 4.0f) << c.value;
        EXPECT_EQ(Text(mode, 579, c.value), juce::String(c.step)) << c.value;
    }
}

TEST_F(DiscreteMapper, AWordOutsideTheListHasNoValue)
{
    ParameterMapperDiscrete mode("PROG1_SeqMode", "Sequencer Mode", &model, 1, 24, 14, 5);
    // Five steps allow the words 0 to 4, so 7 has no matching value.
    model.SetModuleParameter(1, 24, 14, 7);
    EXPECT_EQ(mode.GetValue(579), kNoValue);
    // The table shares ownership of its mappers, so it gets one of its own instead of the local
    // object.
    table.SetMapper(579,
                    std::make_shared<ParameterMapperDiscrete>("PROG1_SeqMode", "Sequencer Mode", &model, 1, 24, 14, 5));
    table.SetValue(579, 0.75f);
    model.SetModuleParameter(1, 24, 14, -3);
    EXPECT_FLOAT_EQ(table.GetValue(579), 0.75f);
}

TEST_F(DiscreteMapper, OneStepAlwaysSelectsItsOnlyValue)
{
    ParameterMapperDiscrete single("PROG1_One", "One", &model, 1, 24, 14, 1);
    for (float v : {0.0f, 0.7f, 1.0f, 2.0f, kNaN})
    {
        // Starts from 3, so the 0 checked below must come from the write.
        model.SetModuleParameter(1, 24, 14, 3);
        single.SetValue(579, v);
        EXPECT_EQ(Word(1, 24, 14), 0);
        EXPECT_EQ(single.GetValue(579), 0.0f);
        EXPECT_EQ(Text(single, 579, v), "0");
    }
    model.SetModuleParameter(1, 24, 14, 3);
    EXPECT_EQ(single.GetValue(579), kNoValue);
}

TEST_F(DiscreteMapper, ReadsBackEveryStep)
{
    ParameterMapperDiscrete quantise("PROG1_SeqQ", "Sequencer Time Quantize", &model, 1, 24, 10, 129);
    for (int step = 0; step < 129; ++step)
    {
        // Dividing by 128, a power of two, is exact in float, so each value lands right on its
        // step.
        const float v = static_cast<float>(step) / 128.0f;
        quantise.SetValue(581, v);
        EXPECT_FLOAT_EQ(quantise.GetValue(581), v) << step;
    }
}

} // namespace
} // namespace Quindel::Processor::test
