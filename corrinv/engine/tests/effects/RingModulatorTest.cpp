/*
 * Tests the ring modulator with its own 300 Hz oscillator and with an outside modulator signal.
 * Input 0 gets a silent trigger, input 1 the audio and input 2, where used, the modulator, so the
 * order of the signals passed to Render matters. MakeRing loads the shared settings, and extra
 * words replace them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/RingModulator.h"

namespace corrinv
{
namespace
{

constexpr int kRingWords = 18;

// 300 Hz, offset 0.7, the given mix, 0 dB.
std::unique_ptr<EffectRig> MakeRing(int16_t mix, std::vector<std::pair<int, int16_t>> extra = {})
{
    auto rig = std::make_unique<EffectRig>(kTypeRMod, sizeof(VoiceModuleWrapperC));
    std::vector<std::pair<int, int16_t>> words = {{7, 8192}, {8, 8192}, {15, mix}, {16, 12288}};
    words.insert(words.end(), extra.begin(), extra.end());
    rig->LoadAndInit(words, kRingWords);
    return rig;
}

const EffectRig::Signal kTrigger = EffectRig::Constant(0.0f);

TEST(RingModulator, RemovesTheDirectCurrentTheOffsetLeaves)
{
    auto rig = MakeRing(16384);
    EXPECT_NEAR(rig->state.As<RingModulatorParameters>().frequency, 300.0f, 1e-3);
    const int frames = 147 * 200; // whole periods of 300 Hz
    const std::vector<float> out = rig->Render(frames, {kTrigger, EffectRig::Constant(0.5f)}, 0);
    double mean = 0.0;
    double peak = 0.0;
    // 300 Hz takes 147 samples at 44.1 kHz, so this half holds 100 whole periods. The sine cancels
    // in the mean and only a constant part remains.
    for (int n = frames / 2; n < frames; ++n)
    {
        mean += out[n];
        peak = std::max(peak, std::fabs(static_cast<double>(out[n])));
    }
    mean /= frames / 2;
    EXPECT_GT(peak, 0.3);
    EXPECT_LT(std::fabs(mean), 2e-3);
}

TEST(RingModulator, FrequencyModulationDoublesButNeverPassesTheCap)
{
    EXPECT_NEAR(RingModulatorFrequency(0.25f, 600.0f), 1200.0f, 0.5f);
    // Doubling 2000 Hz would give 4000 Hz, so the result is held at 3000 Hz.
    EXPECT_EQ(RingModulatorFrequency(0.25f, 2000.0f), 3000.0f);
    EXPECT_EQ(RingModulatorFrequency(1.0f, 3000.0f), 3000.0f);
}

TEST(RingModulator, BypassGivesTheInputTimesLevel)
{
    auto rig = MakeRing(16384, {{17, 1}, {16, 16384}});
    const float level = std::pow(10.0f, 12.0f / 20.0f);
    const std::vector<float> out = rig->Render(256, {kTrigger, [](int n) { return std::sin(0.1f * n); }}, 0);
    for (int n = 0; n < 256; ++n)
        ASSERT_NEAR(out[n], std::sin(0.1f * n) * level, 1e-5);
}

TEST(RingModulator, ExternalModulatorMultipliesIgnoringBypassAndLevel)
{
    auto rig = MakeRing(8192, {{17, 1}, {16, 0}});
    const std::vector<float> out =
        rig->Render(64, {kTrigger, EffectRig::Constant(0.5f), [](int n) { return 0.01f * n; }}, 0);
    // The first term is modulator times audio at half mix, the second the dry half. At n = 10 that
    // is 0.025 + 0.25 = 0.275, with no trace of the -100 dB level word.
    for (int n = 0; n < 64; ++n)
        ASSERT_NEAR(out[n], 0.01f * n * 0.5f * 0.5f + 0.5f * 0.5f, 1e-6) << n;
}

TEST(RingModulator, WithoutAudioNothingIsWritten)
{
    auto rig = MakeRing(16384);
    // The 7 is a marker: with no audio connected the block leaves the output buffer as it was, so
    // old samples remain in it and are not cleared.
    rig->Output(0)[3] = 7.0f;
    rig->Render(32, {kTrigger}, 0);
    EXPECT_EQ(rig->Output(0)[3], 7.0f);
}

} // namespace
} // namespace corrinv
