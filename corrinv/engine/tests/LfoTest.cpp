/*
 * Checks the LFO's tempo-sync divisors and wave tables directly, then runs an LfoModule block by
 * block in a ModuleRig. A test usually loads a parameter block through Start, sets source values
 * and connection counts, calls Process and reads outputs, phase or posted notifications.
 * Connections are consumed in input order: input 0 uses sourcePorts[0], so the one further input a
 * test connects reads sourcePorts[1]. A block is 32 samples, at 44100 Hz in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModulationRig.h"
#include "engine/ModuleTypes.h"
#include "engine/modules/Lfo.h"
#include "engine/modules/LfoWaveTables.h"

namespace corrinv
{
namespace
{

constexpr int kLfoInstance = 23;

class LfoFixture : public testing::Test
{
protected:
    // Parameters must be loaded before Init reads them. Outputs need a consumer because the module
    // leaves the others uncomputed, and without a connection at input 0 it does not run at all.
    void Start(std::vector<int16_t> block)
    {
        rig.Load(std::move(block));
        rig.Init();
        rig.ConsumeOutputs(LfoModule::kOutputCount);
        rig.counts[0] = 1; // the program key trigger
    }
    // Renders one block itself, so the phase has already moved by one increment when this returns.
    // Leaving the gate at 2 keeps later blocks from triggering again.
    void Trigger()
    {
        rig.sourcePorts[0].SetGate(1);
        rig.Process();
        rig.sourcePorts[0].SetGate(2);
    }
    const LfoParameters& Params() { return rig.state.As<LfoParameters>(); }

    LfoModule lfo;
    test::ModuleRig rig{kTypeLfo, kLfoInstance, &lfo};
};

TEST(LfoTables, SyncDivisorSteps)
{
    const std::pair<float, int> cases[] = {{-0.5f, -8},  {0.0f, -8},    {0.0624f, -8}, {0.0625f, -7},
                                           {0.26f, -4},  {0.4374f, -2}, {0.4375f, 1},  {0.5f, 2},
                                           {0.9374f, 8}, {0.9375f, 9},  {1.0f, 9}};
    // The divisor follows the step floor(16 * x), limited to 0 through 15: steps 0 to 6 give step
    // - 8, later ones step - 6. So 0.26 is step 4 and gives -4, while 0.4375 is step 7 and gives
    // 1; -1 and 0 do not occur.
    for (const auto& [x, divisor] : cases)
        EXPECT_EQ(LfoSyncDivisor(x), divisor) << x;
    // At 120 BPM there are 2 beats per second. A negative divisor divides this, 2 / 4 = 0.5 Hz,
    // and a positive one multiplies it, 2 * 2 = 4 Hz.
    EXPECT_FLOAT_EQ(LfoSyncRate(-4, 120.0f), 0.5f);
    EXPECT_FLOAT_EQ(LfoSyncRate(2, 120.0f), 4.0f);
}

TEST(LfoTables, WavePoints)
{
    const float* ramp = LfoWaveTable(kLfoWaveRamp);
    const float* triangle = LfoWaveTable(kLfoWaveTriangle);
    const float* square = LfoWaveTable(kLfoWaveSquare);
    const float* sine = LfoWaveTable(kLfoWaveSine);
    EXPECT_FLOAT_EQ(ramp[0], -1.0f);
    EXPECT_FLOAT_EQ(ramp[255], 1.0f);
    // Point 256 repeats point 0, so interpolation past point 255 needs no wrap of the index.
    EXPECT_FLOAT_EQ(ramp[256], -1.0f);
    EXPECT_FLOAT_EQ(triangle[64], 1.0f);
    EXPECT_FLOAT_EQ(triangle[128], 0.0f);
    EXPECT_FLOAT_EQ(triangle[192], -1.0f);
    EXPECT_FLOAT_EQ(triangle[256], 0.0f);
    EXPECT_FLOAT_EQ(square[127], 1.0f);
    EXPECT_FLOAT_EQ(square[128], -1.0f);
    EXPECT_FLOAT_EQ(square[256], 1.0f);
    EXPECT_NEAR(sine[64], 1.0f, 1e-7f);
    // The top 8 bits of the phase select the point and the lower 24 are the fraction; 0x00800000
    // is halfway between points 0 and 1.
    EXPECT_FLOAT_EQ(ReadLfoWave(ramp, 0x00800000u), 0.5f * (ramp[0] + ramp[1]));
}

TEST_F(LfoFixture, DefaultProgramIsAFreeRunningFallingSaw)
{
    Start(test::Block(19, {{15, 1}}));
    EXPECT_FLOAT_EQ(Params().rateHz, 0.04192f);
    EXPECT_FLOAT_EQ(Params().delayMs, 1.0f);
    EXPECT_FLOAT_EQ(Params().fadeInMs, 3.5f);
    EXPECT_EQ(Params().periodSamples, static_cast<int>(44100.0f / 0.04192f));
    Trigger();
    // With the block inside Trigger these make 11 blocks, about 8 ms, which is past the 4.5 ms of
    // delay and fade-in.
    for (int block = 0; block < 10; ++block)
        rig.Process();
    // Faded in after 1 ms + 3.5 ms, starting at the top of the falling saw.
    EXPECT_NEAR(rig.Output(0), 1.0f, 0.01f);
    EXPECT_EQ(rig.Output(1), rig.Output(0));
    EXPECT_EQ(rig.Output(2), rig.Output(0));
    // The value falls for 255/256 of a cycle of 1 / 0.04192 s, then climbs back.
    float previous = rig.Output(0);
    int blocks = 0;
    for (;;)
    {
        rig.Process();
        ++blocks;
        if (rig.Output(0) > previous)
            break;
        ASSERT_LE(rig.Output(0), previous);
        previous = rig.Output(0);
        // Ends the search if the output never rises; the turn is due after about 32747 blocks.
        ASSERT_LT(blocks, 40000);
    }
    const double expectedBlocks = 44100.0 / 32.0 / 0.04192 * 255.0 / 256.0;
    // The 11 blocks rendered before counting began also belong to the cycle.
    EXPECT_NEAR(blocks + 11, expectedBlocks, 3.0);
}

TEST_F(LfoFixture, TempoSyncRates)
{
    struct Case
    {
        int rateWord;
        float hz;
    };
    // The words are fractions of 16384: 4424 is 0.27, step 4, divisor -4; 8520 is 0.52, divisor 2;
    // 16384 is divisor 9, which at 120 BPM gives 9 * 2 = 18 Hz.
    const Case cases[] = {{4424, 0.5f}, {8520, 4.0f}, {16384, 18.0f}};
    for (const Case& c : cases)
    {
        Start(test::Block(19, {{8, c.rateWord}, {11, 1}, {15, 1}}));
        rig.Process();
        EXPECT_FLOAT_EQ(lfo.effectiveRate, c.hz) << c.rateWord;
    }
}

TEST_F(LfoFixture, RateDisplayFollowsSync)
{
    Start(test::Block(19, {}));
    float display = 0.0f;
    int unit = -1;
    rig.Set(8, 8192, &display, &unit);
    EXPECT_FLOAT_EQ(display, 1.12108f);
    EXPECT_EQ(unit, 1);
    rig.Set(11, 1, &display, &unit);
    EXPECT_EQ(unit, 11);
    // With sync on, the display shows the divisor, -4, instead of a frequency.
    rig.Set(8, 4424, &display, &unit);
    EXPECT_FLOAT_EQ(display, -4.0f);
    EXPECT_EQ(unit, 3);
    rig.Set(13, 16384, &display, &unit);
    EXPECT_FLOAT_EQ(display, 11173.0f);
    EXPECT_EQ(unit, 5);
}

TEST_F(LfoFixture, NotifiesEvery51stBlock)
{
    Start(test::Block(19, {{15, 1}}));
    // These 560 blocks stop one short of the eleventh notification, due at block 561.
    for (int block = 0; block < 51 * 10 + 50; ++block)
        rig.Process();
    const auto& records = rig.messenger.records;
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[0].part, 1);
    EXPECT_EQ(records[0].scope, 1);
    EXPECT_EQ(records[0].type, kTypeLfo);
    EXPECT_EQ(records[0].index, 0);
    EXPECT_EQ(records[0].kind, 0);
    ASSERT_EQ(records[0].payload.size(), 4u);
    // A falling saw near its top: (w + 1) / 2 close to 1.
    EXPECT_NEAR(rig.messenger.Word(0, 0), 16384, 40);
}

TEST_F(LfoFixture, OutputWithoutConsumerKeepsItsValue)
{
    rig.Load(test::Block(19, {{15, 1}, {17, 2}}));
    rig.Init();
    // Start is avoided because it would give all outputs a consumer; here output 0 alone has one,
    // and output 1 must keep 0.125.
    lfo.outputs[0].AddRef();
    lfo.outputs[1].SetValue(0.125f);
    rig.counts[0] = 1;
    for (int block = 0; block < 20; ++block)
        rig.Process();
    EXPECT_EQ(lfo.outputs[1].Value(), 0.125f);
    EXPECT_NE(lfo.outputs[0].Value(), 0.0f);
}

TEST_F(LfoFixture, NothingHappensWithoutConnections)
{
    Start(test::Block(19, {{15, 1}}));
    rig.counts[0] = 0;
    // Sixty blocks exceed the 51 after which a running LFO would have posted.
    for (int block = 0; block < 60; ++block)
        rig.Process();
    EXPECT_EQ(lfo.phase, 0u);
    EXPECT_TRUE(rig.messenger.records.empty());
}

TEST_F(LfoFixture, TriggerRestartsThePhaseUnlessFreeRunning)
{
    Start(test::Block(19, {{8, 8192}}));
    for (int block = 0; block < 30; ++block)
        rig.Process();
    Trigger();
    EXPECT_EQ(lfo.phase, LfoBlockIncrement(lfo.effectiveRate, 44100.0f));
    EXPECT_EQ(lfo.fadeLevel, 0.0f);

    Start(test::Block(19, {{8, 8192}, {15, 1}}));
    for (int block = 0; block < 30; ++block)
        rig.Process();
    const uint32_t before = lfo.phase;
    Trigger();
    EXPECT_EQ(lfo.phase, before + LfoBlockIncrement(lfo.effectiveRate, 44100.0f));
}

TEST_F(LfoFixture, SampleAndHoldTakesInputFive)
{
    Start(test::Block(19, {{15, 1}, {16, 5}, {17, 4}, {18, -1}}));
    // The value read is half the source, 0.8 giving 0.4. Rate word 0 means a cycle of about 24 s,
    // so the changed source is not sampled in the next block.
    rig.counts[5] = 1; // after input 0's connection
    rig.sourcePorts[1].SetValue(0.8f);
    for (int block = 0; block < 10; ++block)
        rig.Process();
    EXPECT_NEAR(rig.Output(0), 0.4f, 1e-3f);
    EXPECT_EQ(rig.Output(1), rig.Output(0));
    // Held between sampling points.
    rig.sourcePorts[1].SetValue(-0.8f);
    rig.Process();
    EXPECT_NEAR(rig.Output(0), 0.4f, 1e-3f);
}

TEST_F(LfoFixture, RateModulationIsEightOctavesPerUnit)
{
    Start(test::Block(19, {{8, 8192}, {15, 1}}));
    rig.counts[2] = 1;
    // 0.125 * 8 is one octave, which doubles the rate.
    rig.sourcePorts[1].SetValue(0.125f);
    rig.Process();
    EXPECT_NEAR(lfo.effectiveRate, 1.12108f * 2.0f, 1e-4f);
}

} // namespace
} // namespace corrinv
