/*
 * Pins down the shared helpers of the effects: level curve, tempo sync, LFO tables, tanh
 * approximation and point curves. They are called directly, without a rig or module. Inputs sit on
 * corners and step edges, where an off-by-one or a wrong clamp would show first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/modules/effects/EffectBlocks.h"

namespace corrinv
{
namespace
{

TEST(EffectBlocks, OutputLevelCurvePassesThroughItsCorners)
{
    // The level is linear in decibels between corners: 0.75 lies halfway between 0.5 (-12 dB) and
    // 1.0 (12 dB), giving 0 dB.
    const struct
    {
        float x;
        float db;
    } cases[] = {{0.0f, -100.0f}, {0.05f, -80.0f}, {0.5f, -12.0f}, {1.0f, 12.0f}, {0.75f, 0.0f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(EffectOutputLevelDb(c.x), c.db, 1e-3) << c.x;
        // The tolerance scales with the gain, because at -100 dB the gain is 0.00001 and a fixed
        // 1e-4 would accept silence.
        EXPECT_NEAR(EffectOutputLevel(c.x), std::pow(10.0f, c.db / 20.0f), 1e-4 * std::pow(10.0f, c.db / 20.0f));
    }
    EXPECT_EQ(EffectOutputLevel(12288 / 16384.0f), 1.0f);
}

TEST(EffectBlocks, SyncDivisionCodesAndRates)
{
    // The range falls into steps of 1/16. Steps 0 to 6 give -8 to -2, step 7 (from 0.4375) jumps
    // to 1, so -1 and 0 do not occur, and x = 1 stays at 9.
    const struct
    {
        float x;
        float code;
    } codes[] = {{0.0f, -8}, {0.06f, -8}, {0.0625f, -7}, {0.1f, -7},   {0.43f, -2}, {0.4375f, 1},
                 {0.45f, 1}, {0.5f, 2},   {0.93f, 8},    {0.9375f, 9}, {1.0f, 9}};
    for (const auto& c : codes)
        EXPECT_EQ(SyncDivisionCode(c.x), c.code) << c.x;
    // Positive codes multiply the beat rate and negative ones divide it: 120 bpm is 2 beats a
    // second, so code 2 gives 4 Hz and code -7 gives 2 / 7 Hz.
    EXPECT_NEAR(SyncRateHz(1, 120), 2.0f, 1e-5);
    EXPECT_NEAR(SyncRateHz(2, 120), 4.0f, 1e-5);
    EXPECT_NEAR(SyncRateHz(-7, 120), 0.2857f, 1e-4);
    EXPECT_NEAR(SyncRateHz(-2, 120), 1.0f, 1e-5);
}

TEST(EffectBlocks, LfoTablesCloseTheirCycles)
{
    const float* ramp = PhaserLfoTable(0);
    const float* square = PhaserLfoTable(1);
    const float* sine = PhaserLfoTable(2);
    const float* triangle = PhaserLfoTable(3);
    EXPECT_EQ(PhaserLfoTable(4), nullptr);
    EXPECT_FLOAT_EQ(ramp[0], -1.0f);
    EXPECT_FLOAT_EQ(ramp[255], 1.0f);
    // A cycle has 256 steps, and entry 256 repeats its start, so reading between entries 255 and
    // 256 needs no wrap.
    EXPECT_FLOAT_EQ(ramp[256], -1.0f);
    EXPECT_EQ(square[127], 1.0f);
    EXPECT_EQ(square[128], -1.0f);
    EXPECT_EQ(square[256], 1.0f);
    EXPECT_NEAR(sine[64], 1.0f, 1e-6);
    EXPECT_NEAR(sine[256], 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(triangle[32], 0.5f);
    EXPECT_FLOAT_EQ(triangle[64], 1.0f);
    EXPECT_FLOAT_EQ(triangle[192], -1.0f);
    EXPECT_FLOAT_EQ(triangle[256], 0.0f);
}

TEST(EffectBlocks, PhaserTanhFollowsTanhAndKeepsTheSign)
{
    for (double v : {0.0, 0.1, 0.5, -0.5, 1.0, -2.0})
    {
        EXPECT_NEAR(PhaserTanh(v), std::tanh(v), 0.02) << v;
        EXPECT_EQ(PhaserTanh(-v), -PhaserTanh(v));
    }
    EXPECT_NEAR(PhaserTanh(10.0), 1.0, 1e-4);
}

TEST(EffectBlocks, CurvePointsClampAndInterpolate)
{
    const float points[4] = {60, 200, 300, 400};
    EXPECT_EQ(ReadEffectCurve(points, 4, -0.5f), 60.0f);
    EXPECT_EQ(ReadEffectCurve(points, 4, 1.0f), 400.0f);
    EXPECT_EQ(ReadEffectCurve(points, 4, 2.0f), 400.0f);
    // Four points make three segments: 0.5 lands at position 1.5, halfway from 200 to 300.
    EXPECT_NEAR(ReadEffectCurve(points, 4, 0.5f), 250.0f, 1e-3);
    EXPECT_NEAR(ReadEffectCurve(points, 4, 0.1f), 102.0f, 1e-3);
}

} // namespace
} // namespace corrinv
