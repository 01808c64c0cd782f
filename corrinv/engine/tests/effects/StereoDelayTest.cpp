/*
 * Tests a stereo delay whose channels cross: input 0 comes out on output 1 and input 1 on output
 * 0. The fixture owns the rig, and a test calls Load, with extra words where needed, before it
 * renders or sets parameters. Expected times are in samples at 44.1 kHz, while the display gives
 * milliseconds or, with sync on, a division code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/StereoDelay.h"

namespace corrinv
{
namespace
{

constexpr int kDelayWords = 21;

class StereoDelay : public testing::Test
{
protected:
    // Time 400 samples (x = 0), no feedback, full wet, 0 dB.
    void Load(std::vector<std::pair<int, int16_t>> extra = {})
    {
        std::vector<std::pair<int, int16_t>> words = {{7, 0}, {8, 0}, {14, 16384}, {17, 16384}, {19, 12288}};
        words.insert(words.end(), extra.begin(), extra.end());
        rig.LoadAndInit(words, kDelayWords);
    }

    // The test framework builds a new fixture for every test, so no delay line content or
    // parameter carries over.
    EffectRig rig{kTypeDlay, sizeof(VoiceModuleWrapperF)};
};

TEST_F(StereoDelay, EchoOfInputZeroAppearsAtItsTimeOnOutputOne)
{
    Load();
    std::vector<float> outputZero;
    const std::vector<float> outputOne =
        rig.Render(1024, {EffectRig::Impulse(), EffectRig::Constant(0.0f)}, 1, &outputZero);
    // At full wet nothing may come through before the echo, so the first 400 samples are exactly
    // zero.
    for (int n = 0; n < 400; ++n)
        ASSERT_EQ(outputOne[n], 0.0f) << n;
    EXPECT_GT(std::fabs(outputOne[400]), 0.01f);
    for (float sample : outputZero)
        EXPECT_EQ(sample, 0.0f);
}

TEST_F(StereoDelay, EchoOfInputOneAppearsOnOutputZeroAtTimeTwo)
{
    // Word 7 keeps its 400 samples, so an echo at 12,800 shows that output 0 follows the second
    // time.
    Load({{8, 8192}}); // x = 0.5: 12,800 samples
    std::vector<float> outputOne;
    const std::vector<float> outputZero =
        rig.Render(13024, {EffectRig::Constant(0.0f), EffectRig::Impulse()}, 0, &outputOne);
    for (int n = 0; n < 12800; ++n)
        ASSERT_EQ(outputZero[n], 0.0f) << n;
    EXPECT_GT(std::fabs(outputZero[12800]), 0.01f);
    for (float sample : outputOne)
        EXPECT_EQ(sample, 0.0f);
}

TEST_F(StereoDelay, BypassGivesTheSwappedDryInputsTimesGain)
{
    Load({{20, 1}, {19, 16384}});
    const float gain = std::pow(10.0f, 12.0f / 20.0f);
    std::vector<float> outputOne;
    const std::vector<float> outputZero =
        rig.Render(1024, {EffectRig::Constant(0.25f), EffectRig::Constant(-0.5f)}, 0, &outputOne);
    for (std::size_t n = 0; n < outputZero.size(); ++n)
    {
        // Bypass keeps the crossing: output 0 carries input 1, here -0.5 times 3.98.
        ASSERT_NEAR(outputZero[n], -0.5f * gain, 1e-5);
        ASSERT_NEAR(outputOne[n], 0.25f * gain, 1e-5);
    }
}

TEST_F(StereoDelay, TimeCurveAndDisplay)
{
    Load();
    EXPECT_FLOAT_EQ(rig.Set(7, 16384), 4000.0f); // 176,400 samples
    EXPECT_EQ(rig.lastUnit, 5);
    // The word truncates to 14745, slightly below 0.9, and the tolerance of 0.5 ms absorbs the
    // difference.
    EXPECT_NEAR(rig.Set(7, static_cast<int16_t>(0.9f * 16384)), 2000.0f, 0.5f);
    EXPECT_FLOAT_EQ(rig.Set(7, 0), 400.0f * 1000.0f / 44100.0f);
    rig.Set(18, 1);
    EXPECT_EQ(rig.Set(7, static_cast<int16_t>(0.45f * 16384)), 1.0f);
    EXPECT_EQ(rig.lastUnit, 3);
}

TEST_F(StereoDelay, LinkCopiesTimeOneAndLoadLeavesItOff)
{
    Load({{16, 1}});
    const auto& p = rig.state.As<StereoDelayParameters>();
    EXPECT_EQ(p.link, 0);
    rig.Set(16, 1);
    rig.Set(7, 16384);
    EXPECT_EQ(p.time[1], 176400.0f);
    // While linked, the second time ignores its own word; otherwise this would bring it down to
    // 400 samples.
    rig.Set(8, 0);
    EXPECT_EQ(p.time[1], 176400.0f);
}

TEST_F(StereoDelay, SyncedTimeAtTheLongestCodeStaysInsideTheLine)
{
    // Code -8 at 10 bpm and 96 kHz asks for 4.6 million samples.
    Load({{18, 1}, {7, 0}});
    // 10 bpm is one beat in 6 s, and code -8 stretches that to 48 s, which is 4,608,000 samples at
    // 96 kHz. Both values change after Load, so the module meets them without a new init.
    rig.context.SetSampleRate(96000.0);
    rig.context.tempo = 10.0f;
    const std::vector<float> out = rig.Render(4096, {EffectRig::Constant(0.5f), EffectRig::Constant(0.5f)}, 1);
    for (float sample : out)
        ASSERT_TRUE(std::isfinite(sample));
}

} // namespace
} // namespace corrinv
