/*
 * Checks a NoiseSourceModule that fills five outputs, each with its own level and kind: kinds 0, 1
 * and 3 read recorded tables and kind 2 is generated white noise. The table set depends on the
 * sample rate and the block's variant, and read positions are shared by outputs of one kind. The
 * last test measures the tables themselves over their looped lengths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModulationRig.h"
#include "engine/ModuleTypes.h"
#include "engine/modules/NoiseSource.h"
#include "engine/modules/RecordedNoiseTable.h"

namespace corrinv
{
namespace
{

constexpr int kNoiseInstance = 26;

// The default program's noise block: levels 327, 1.0 x 4; kinds 3, 0, 1, 2, -1.
std::vector<int16_t> DefaultNoiseBlock()
{
    return test::Block(
        17, {{7, 327}, {8, 16384}, {9, 16384}, {10, 16384}, {11, 16384}, {12, 3}, {13, 0}, {14, 1}, {15, 2}, {16, -1}});
}

class NoiseSource : public testing::Test
{
protected:
    // The sample rate has to be in the context before loading, since the choice of tables depends
    // on it.
    void Start(std::vector<int16_t> block, float sampleRate = 44100.0f)
    {
        rig.context.SetSampleRate(sampleRate);
        rig.Load(std::move(block));
        rig.Init();
        rig.ConsumeOutputs(NoiseSourceModule::kOutputCount);
    }
    const float* Buffer(int k) { return noise.outputs[k].Buffer(); }
    const NoiseParameters& Params() { return rig.state.As<NoiseParameters>(); }

    NoiseSourceModule noise;
    test::ModuleRig rig{kTypeANos, kNoiseInstance, &noise};
};

TEST_F(NoiseSource, FirstWhiteSampleAndRangeOfTheDefaultProgram)
{
    Start(DefaultNoiseBlock());
    rig.Process();
    // From state 0 the generator steps to 970633518; divided by 2^32 that is 0.22599, and the
    // offset of 0.5 gives 0.72599. The same offset explains the range from 0.5 up to 1.5.
    EXPECT_NEAR(Buffer(3)[0], 0.72599f, 1e-5f);
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_GE(Buffer(3)[i], 0.5f);
        EXPECT_LT(Buffer(3)[i], 1.5f);
    }
    EXPECT_EQ(NextNoiseState(0), 970633518u);
}

TEST_F(NoiseSource, OutputsOfOneKindReadConsecutiveStretches)
{
    Start(test::Block(17, {{7, 16384}, {8, 16384}, {12, 0}, {13, 0}, {14, -1}, {15, -1}, {16, -1}}));
    rig.Process();
    const float* table = RecordedNoiseFamily(0).a;
    for (int i = 0; i < 32; ++i)
    {
        // Both outputs have kind 0 and advance one shared position: output 0 takes frames 0 to 31,
        // output 1 frames 32 to 63, and the position ends at 64. Two outputs of a kind therefore
        // do not repeat each other within a block.
        EXPECT_EQ(Buffer(0)[i], table[i]);
        EXPECT_EQ(Buffer(1)[i], table[32 + i]);
    }
    EXPECT_EQ(noise.positionA, 64);
}

TEST_F(NoiseSource, TableSetByRate)
{
    struct Case
    {
        float rate;
        int family; // -1: none chosen
    };
    // Rates must match exactly: 44101 finds no tables, although 44100 does.
    const Case cases[] = {{44100.0f, 0}, {48000.0f, 0}, {88200.0f, 1}, {96000.0f, 1}, {22050.0f, -1}, {44101.0f, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Clearing the state ensures that a null table pointer, or a set one, comes from this case
        // and not from the one before.
        rig.state = ParameterState{};
        Start(DefaultNoiseBlock(), c.rate);
        const float* expected = c.family < 0 ? nullptr : RecordedNoiseFamily(c.family).a;
        EXPECT_EQ(Params().tableA, expected);
    }
}

TEST_F(NoiseSource, NoTableGivesSilenceAndWhiteNoiseStillWorks)
{
    Start(DefaultNoiseBlock(), 22050.0f);
    rig.Process();
    // Outputs 0 to 2 have the table kinds 3, 0 and 1, so they fall silent without tables; output 3
    // needs none.
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(Buffer(0)[i], 0.0f);
        EXPECT_EQ(Buffer(1)[i], 0.0f);
        EXPECT_EQ(Buffer(2)[i], 0.0f);
    }
    EXPECT_NEAR(Buffer(3)[0], 0.72599f, 1e-5f);
}

TEST_F(NoiseSource, OtherVariantChoosesNoTable)
{
    std::vector<int16_t> block = DefaultNoiseBlock();
    // Parameter 3 is the variant that Block sets to 8. With 7 no table is chosen, even at 44100
    // Hz.
    test::Parameter(block, 3) = 7;
    Start(block);
    EXPECT_EQ(Params().tableA, nullptr);
}

TEST_F(NoiseSource, UnwrittenKindsLeaveTheBufferAlone)
{
    Start(test::Block(17, {{7, 16384}, {8, 16384}, {12, -1}, {13, 7}, {14, 2}, {15, 2}, {16, 2}}));
    // Kinds -1 and 7 write nothing, not even zeros, so these fills must survive the block.
    noise.outputs[0].Fill(0.25f);
    noise.outputs[1].Fill(-0.5f);
    rig.Process();
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(Buffer(0)[i], 0.25f);
        EXPECT_EQ(Buffer(1)[i], -0.5f);
    }
}

TEST_F(NoiseSource, OutputWithoutConsumerIsSkipped)
{
    rig.Load(DefaultNoiseBlock());
    rig.Init();
    // Start is not used, so output 3 has a pool but no consumer. It is the only white output of
    // this program; whiteState staying 0 shows that no sample was drawn.
    noise.outputs[3].Init(&rig.pool);
    rig.Process();
    EXPECT_EQ(noise.whiteState, 0u);
}

TEST_F(NoiseSource, TableCLoopsAfter15938Frames)
{
    Start(test::Block(17, {{7, 16384}, {12, 3}, {13, -1}, {14, -1}, {15, -1}, {16, -1}}));
    std::vector<float> rendered;
    // 510 blocks make 16320 frames, enough for the loop of 15938 and the 100 frames compared after
    // it. The loop ends two frames into a block, so the wrap inside a block is covered as well.
    for (int block = 0; block < 510; ++block)
    {
        rig.Process();
        rendered.insert(rendered.end(), Buffer(0), Buffer(0) + 32);
    }
    const float* table = RecordedNoiseFamily(0).c;
    for (int i = 0; i < 100; ++i)
    {
        // Kind 3 adds a tiny constant to the table value, hence the 0.00001 in the expected
        // sample.
        EXPECT_NEAR(rendered[static_cast<std::size_t>(i)], table[i] + 0.00001f, 0.00001f);
        EXPECT_NEAR(rendered[static_cast<std::size_t>(kRecordedNoiseLoopC + i)], table[i] + 0.00001f, 0.00001f);
    }
}

TEST_F(NoiseSource, SetParameterTouchesNoDisplay)
{
    Start(DefaultNoiseBlock());
    float display = 3.0f;
    int unit = 9;
    rig.Set(7, 8192, &display, &unit);
    rig.Set(16, 2, &display, &unit);
    // The block has parameters 0 to 16, so index 17 lies past its end and must change nothing.
    rig.Set(17, 5, &display, &unit);
    EXPECT_FLOAT_EQ(Params().level[0], 0.5f);
    EXPECT_EQ(Params().kind[4], 2);
    EXPECT_EQ(display, 3.0f);
    EXPECT_EQ(unit, 9);
}

struct TableStatistics
{
    double mean, rms, correlation, peak;
};

// The correlation is the sum of products of neighbouring samples divided by the total power, so
// values near 1 mean slowly changing noise. The length must be above 0 and the table not all
// zeros, or the divisions fail.
TableStatistics Measure(const float* table, int length)
{
    double sum = 0.0, power = 0.0, lagged = 0.0, peak = 0.0;
    for (int i = 0; i < length; ++i)
    {
        sum += table[i];
        power += static_cast<double>(table[i]) * table[i];
        peak = std::fmax(peak, std::fabs(table[i]));
        if (i > 0)
            lagged += static_cast<double>(table[i]) * table[i - 1];
    }
    return {sum / length, std::sqrt(power / length), lagged / power, peak};
}

TEST(RecordedNoiseTables, StatisticsOfTheLoopedParts)
{
    struct Case
    {
        const char* name;
        const float* table;
        int length;
        double rms, correlation;
    };
    const RecordedNoiseTable& low = RecordedNoiseFamily(0);
    const RecordedNoiseTable& high = RecordedNoiseFamily(1);
    const Case cases[] = {
        {"A 44.1", low.a, kRecordedNoiseLoopAB, 0.13, 0.29},   {"B 44.1", low.b, kRecordedNoiseLoopAB, 0.19, 0.993},
        {"C 44.1", low.c, kRecordedNoiseLoopC, 0.18, 0.96},    {"A 88.2", high.a, kRecordedNoiseLoopAB, 0.13, 0.65},
        {"B 88.2", high.b, kRecordedNoiseLoopAB, 0.19, 0.998}, {"C 88.2", high.c, kRecordedNoiseLoopC, 0.18, 0.95},
    };
    // Tables B and C have nearly the same rms, 0.19 and 0.18, so it is mainly the correlation that
    // tells them apart; for A it also separates the two rate families, 0.29 against 0.65.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TableStatistics stats = Measure(c.table, c.length);
        EXPECT_NEAR(stats.mean, 0.0, 0.002);
        EXPECT_NEAR(stats.rms, c.rms, 0.01);
        EXPECT_NEAR(stats.correlation, c.correlation, 0.01);
        EXPECT_LE(stats.peak, 0.708 + 1e-6);
        EXPECT_GT(stats.peak, 0.4);
    }
}

} // namespace
} // namespace corrinv
