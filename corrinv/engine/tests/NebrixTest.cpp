/*
 * Runs a NebrixModule in a ModuleRig and checks its three LFO outputs, their mean, and a pair of
 * outputs made by rotating the first two LFOs by an angle that the third one moves. The last
 * output is the mean of that pair. Rate words of 0 make the LFOs stand still, so many expected
 * values can be computed from phase 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ModulationRig.h"
#include "engine/ModuleTypes.h"
#include "engine/modules/NebrixModulation.h"

namespace corrinv
{
namespace
{

constexpr int kNebrixInstance = 25;

class Nebrix : public testing::Test
{
protected:
    void Start(std::vector<int16_t> block)
    {
        rig.Load(std::move(block));
        rig.Init();
        rig.ConsumeOutputs(NebrixModule::kOutputCount);
        rig.counts[0] = 1;
    }
    const NebrixParameters& Params() { return rig.state.As<NebrixParameters>(); }

    NebrixModule nebrix;
    test::ModuleRig rig{kTypeNbrx, kNebrixInstance, &nebrix};
};

TEST_F(Nebrix, DefaultProgramStandsAtPhaseZero)
{
    Start(test::Block(23, {}));
    for (int block = 0; block < 100; ++block)
        rig.Process();
    EXPECT_FLOAT_EQ(rig.Output(0), -0.99999f);
    EXPECT_FLOAT_EQ(rig.Output(1), -0.99999f);
    EXPECT_FLOAT_EQ(rig.Output(2), -0.99999f);
    EXPECT_FLOAT_EQ(rig.Output(3), -0.99999f * 3.0f * 0.3333333f);
    // The angle is (1 + LFO 3) * pi plus the base angle, here 0. With LFO 3 at -0.99999 it is
    // about 0.00003 rad rather than exactly 0, and the rotation terms below include that
    // remainder.
    const float theta = (1.0f - 0.99999f) * 3.1415927f;
    const float x = -0.99999f * std::cos(theta) + 0.99999f * std::sin(theta);
    const float y = -0.99999f * std::sin(theta) - 0.99999f * std::cos(theta);
    EXPECT_FLOAT_EQ(rig.Output(4), x);
    EXPECT_FLOAT_EQ(rig.Output(5), y);
    EXPECT_FLOAT_EQ(rig.Output(6), (x + y) * 0.5f);
    EXPECT_EQ(nebrix.phase[0], 0u);
}

TEST_F(Nebrix, QuarterTurnSwapsTheAxes)
{
    // a = square (+0.99999), b = saw (-0.99999), LFO 3 saw at -1, base angle 0.25.
    Start(test::Block(23, {{8, 1}, {9, 0}, {10, 0}, {20, 4096}}));
    rig.Process();
    const float a = rig.Output(0), b = rig.Output(1);
    EXPECT_FLOAT_EQ(a, 0.99999f);
    EXPECT_FLOAT_EQ(b, -0.99999f);
    // A base word of 4096 is 0.25 of a turn, so x = a * cos - b * sin becomes -b and y becomes a.
    // The leftover 0.00003 rad fits within the tolerance.
    EXPECT_NEAR(rig.Output(4), -b, 1e-4f);
    EXPECT_NEAR(rig.Output(5), a, 1e-4f);
}

TEST_F(Nebrix, RatesAndSyncedStandstill)
{
    Start(test::Block(23, {{11, 8192}, {12, 16384}, {13, 0}, {21, 1}}));
    EXPECT_FLOAT_EQ(Params().rateHz[0], 1.0f);
    EXPECT_FLOAT_EQ(Params().rateHz[1], 50.0f);
    EXPECT_EQ(Params().syncDivisor[2], 0);
    for (int block = 0; block < 10; ++block)
        rig.Process();
    // Sync leaves rateHz unchanged and replaces the running rate: word 8192 is divisor 2, so 2 *
    // 120 / 60 = 4 Hz instead of 1 Hz. Word 0 is divisor 0 here, which stops the LFO.
    EXPECT_FLOAT_EQ(nebrix.rate[0], 2.0f * 120.0f / 60.0f);
    EXPECT_FLOAT_EQ(nebrix.rate[1], 9.0f * 120.0f / 60.0f);
    EXPECT_EQ(nebrix.rate[2], 0.0f);
    EXPECT_EQ(nebrix.phase[2], 0u);
    EXPECT_NE(nebrix.phase[0], 0u);
}

TEST_F(Nebrix, TriggerRestartsPhasesUnlessFreeRunning)
{
    Start(test::Block(23, {{11, 8192}}));
    for (int block = 0; block < 10; ++block)
        rig.Process();
    rig.sourcePorts[0].SetGate(1);
    rig.Process();
    EXPECT_EQ(nebrix.phase[0], static_cast<uint32_t>(1.0 * 32.0 / 44100.0 * 4294967296.0));

    // The gate is still 1 from above, so only the free-running setting keeps the phase from
    // restarting; it grows to two increments.
    rig.Set(22, 1);
    rig.Process();
    EXPECT_EQ(nebrix.phase[0], 2 * static_cast<uint32_t>(1.0 * 32.0 / 44100.0 * 4294967296.0));
}

TEST_F(Nebrix, DisplayAfterFiveTimesElevenBlocks)
{
    Start(test::Block(23, {{20, 4096}}));
    for (int block = 0; block < 54; ++block)
        rig.Process();
    EXPECT_TRUE(rig.messenger.records.empty());
    rig.Process();
    ASSERT_EQ(rig.messenger.records.size(), 1u);
    // This reference points into the records vector and may dangle once further notifications are
    // added, so it is used only before the next blocks run.
    const auto& record = rig.messenger.records[0];
    EXPECT_EQ(record.type, kTypeNbrx);
    EXPECT_EQ(record.scope, 1);
    EXPECT_EQ(record.part, 1);
    ASSERT_EQ(record.payload.size(), 80u);
    const float x = rig.Output(4), y = rig.Output(5);
    // The factor 0.35 keeps the point within 0 to 1: a rotated pair reaches at most about 1.414,
    // and 1.414 * 0.35 + 0.5 is 0.995.
    EXPECT_EQ(rig.messenger.Word(0, 16), static_cast<int16_t>((x * 0.35f + 0.5f) * 16384.0f));
    EXPECT_EQ(rig.messenger.Word(0, 17), static_cast<int16_t>((y * 0.35f + 0.5f) * 16384.0f));
    for (int block = 0; block < 55 * 9; ++block)
        rig.Process();
    EXPECT_EQ(rig.messenger.records.size(), 10u);
}

TEST_F(Nebrix, Lfo3RateModulation)
{
    Start(test::Block(23, {{13, 8192}}));
    rig.counts[3] = 1;
    // An eighth of a unit is one octave, raising LFO 3 from 1 Hz to 2 Hz.
    rig.sourcePorts[1].SetValue(0.125f);
    rig.Process();
    EXPECT_FLOAT_EQ(nebrix.rate[2], 2.0f);
}

} // namespace
} // namespace corrinv
