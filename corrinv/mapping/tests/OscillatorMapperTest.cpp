/*
 * Tests the oscillator mappers: octave range and waveform codes, the low-frequency switch, and VCO
 * 1's wave with its effect on pulse-width modulation. The simple mappers turn a value into a step
 * and store that step's code in the model. VCO 1's wave can also make the table re-apply
 * parameters 217 and 8, so its fixture puts their mapper in the same table and fills the cache
 * before a wave is set.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperPWMMod.h"
#include "mapping/Vco1Range.h"
#include "mapping/Vco1WaveMapper.h"
#include "mapping/Vco2LowFreq.h"
#include "mapping/Vco2WaveMapper.h"

namespace Quindel::Processor::test
{
namespace
{

using OscillatorMappers = PlainMapperRig;

TEST_F(OscillatorMappers, Vco1RangeStoresOctaveCodes)
{
    Vco1Range range("PROG1_Osc1Rng", "Osc 1 Coarse", &model, 1);
    // Rounds value x 3 to pick one of four octaves. The codes start at -1, so value 1/3 stores 0,
    // and the word must be read as signed.
    ExpectSteps(range, 2, 1, 2, 7,
                {{0.0f, -1, 0.0f, "16'"},
                 {1.0f / 3, 0, 1.0f / 3, "8'"},
                 {2.0f / 3, 1, 2.0f / 3, "4'"},
                 {1.0f, 2, 1.0f, "2'"},
                 {-1.0f, -1, 0.0f, ""},
                 {2.0f, 2, 1.0f, ""},
                 {kNaN, -1, 0.0f, "16'"}});
    EXPECT_EQ(ParameterPosts().back().extra, 2);
    EXPECT_TRUE(range.IsCustom(2));
}

TEST_F(OscillatorMappers, Vco2WaveStoresWaveCodes)
{
    Vco2WaveMapper wave("PROG2_Osc2Wav", "Oscillator 2 Wave Shape", &model, 2);
    ExpectSteps(wave, 225, 2, 3, 12,
                {{0.0f, 2, 0.0f, "Sine"},
                 {1.0f / 3, 0, 1.0f / 3, "Saw"},
                 {2.0f / 3, 1, 2.0f / 3, "Rectangle"},
                 {1.0f, 5, 1.0f, "Noise"},
                 {kInf, 5, 1.0f, ""},
                 {-kInf, 2, 0.0f, ""}});
    EXPECT_EQ(ParameterPosts().back().prog, 2);
}

TEST_F(OscillatorMappers, Vco2LowFreqSwitchesTheNoiseSourceToo)
{
    struct Case
    {
        float value;
        int word;
        const char* text;
    };
    // Word and text treat the range differently: 2.0 and infinity store 1 but print Off, since a
    // value above 1 does not print On.
    const Case cases[] = {{0.6f, 1, "On"},  {0.4f, 0, "Off"},  {1.0f, 1, "On"},  {0.0f, 0, "Off"},
                          {2.0f, 1, "Off"}, {-1.0f, 0, "Off"}, {kNaN, 0, "Off"}, {kInf, 1, "Off"}};
    Vco2LowFreq low("PROG1_Osc2CoT", "Oscillator 2 Low Freq", &model, 1);
    for (const Case& c : cases)
    {
        model.posted.clear();
        low.SetValue(215, c.value);
        EXPECT_EQ(Word(1, 3, 17), c.word) << c.value;
        EXPECT_EQ(Word(1, 26, 13), c.word) << c.value;
        EXPECT_EQ(low.GetValue(215), static_cast<float>(c.word)) << c.value;
        EXPECT_EQ(Text(low, 215, c.value), c.text) << c.value;
        const auto posts = ParameterPosts();
        ASSERT_EQ(posts.size(), 2u);
        // One write posts two messages, and just the first carries the parameter index; the second
        // has -1.
        EXPECT_EQ(posts[0].extra, 215);
        EXPECT_EQ(posts[1].extra, -1);
    }
    EXPECT_TRUE(low.IsCustom(215));
}

// VCO 1's wave with the part's pulse-width mapper beside it in the table.
class Vco1Wave : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        wave = Store(new Vco1WaveMapper("PROG1_Osc1Wav", "Oscillator 1 Wave Shape", &table, &model, 1), {213});
        Store(new ParameterMapperPWMMod(&model, &table, 1), {8, 217});
        // These two lines fill only the cache, so the model keeps its initial envelope routing
        // until something re-applies 217 and 8.
        table.Cache(217, 1.0f);
        table.Cache(8, 0.5f);
    }
    bool PulseFromLfo(int osc) const { return Connected(1, 29, 0, 0, osc, 2); }
    bool PulseFromEnvelope(int osc) const { return Connected(1, 7, 0, 0, osc, 2); }
    Vco1WaveMapper* wave = nullptr;
};

TEST_F(Vco1Wave, TheRectangleReappliesThePulseWidthWithVco1Included)
{
    ASSERT_TRUE(PulseFromEnvelope(2));
    table.SetValue(213, 0.7f);
    EXPECT_EQ(Word(1, 2, 12), 1);
    EXPECT_EQ(table.reapplied, (std::vector<int>{217, 8}));
    EXPECT_FLOAT_EQ(table.GetCachedValue(213), 0.7f);
    for (int osc : {2, 3})
    {
        EXPECT_TRUE(PulseFromLfo(osc)) << osc;
        EXPECT_FALSE(PulseFromEnvelope(osc)) << osc;
        EXPECT_EQ(Amount(1, 29, 0, 0, osc, 2), 8192) << osc;
    }
    EXPECT_EQ(Text(*wave, 213, 0.7f), "Rectangle");
    // Rectangle and square share code 1, so the word cannot tell them apart: the mapper gives no
    // value and the table's cached 0.7 answers.
    EXPECT_EQ(wave->GetValue(213), kNoValue);
    EXPECT_FLOAT_EQ(table.GetValue(213), 0.7f);
}

TEST_F(Vco1Wave, TheSquareDropsVco1sPulseWidthModulation)
{
    // Goes through the rectangle first, so that VCO 1 has an LFO link for the square to remove.
    table.SetValue(213, 0.7f);
    table.SetValue(213, 1.0f);
    EXPECT_EQ(Word(1, 2, 12), 1);
    EXPECT_FALSE(PulseFromLfo(2));
    EXPECT_FALSE(PulseFromEnvelope(2));
    EXPECT_EQ(Word(1, 2, 8), 0);
    EXPECT_TRUE(PulseFromLfo(3));
    EXPECT_EQ(Text(*wave, 213, 1.0f), "Square");
}

TEST_F(Vco1Wave, TriangleAndSawAreReadFromTheModelWithoutReapplying)
{
    const StepCase cases[] = {
        {0.0f, 3, 0.0f, "Triangle"}, {1.0f / 3, 0, 1.0f / 3, "Saw"}, {-1.0f, 3, 0.0f, ""}, {kNaN, 3, 0.0f, "Triangle"}};
    for (const StepCase& c : cases)
    {
        table.SetValue(213, c.value);
        EXPECT_EQ(Word(1, 2, 12), c.word) << c.value;
        EXPECT_FLOAT_EQ(wave->GetValue(213), c.readBack) << c.value;
        EXPECT_EQ(Text(*wave, 213, c.value), c.text) << c.value;
    }
    EXPECT_TRUE(table.reapplied.empty());
    // The cache asks for the LFO, so the envelope link still being there shows that nothing was
    // re-applied.
    EXPECT_TRUE(PulseFromEnvelope(2));
}

} // namespace
} // namespace Quindel::Processor::test
