/*
 * Renders test signals through the chorus in an EffectRig and checks the taps, channels, gain,
 * stability and reset behaviour. Most tests hold the taps still and send an impulse, so every
 * non-zero output sample shows the position and weight of a tap. One input signal makes the rig
 * run mono, two make it stereo. The reset test instead compares a used chorus with a fresh one,
 * sample by sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/ChorusFlanger.h"

namespace corrinv
{
namespace
{

constexpr int kChorusWords = 20;

// Amount 0, spread 0, feedback 0, full wet, 0 dB: the taps stand still.
std::vector<float> StillTaps(int voices, int frames)
{
    EffectRig rig(kTypeChor, sizeof(VoiceModuleWrapperE));
    rig.LoadAndInit({{7, static_cast<int16_t>(voices)}, {8, 8192}, {9, 8192}, {17, 16384}, {18, 12288}}, kChorusWords);
    return rig.Render(frames, {EffectRig::Impulse()}, 0);
}

TEST(ChorusFlanger, MonoTapsSitAtTheirSamplePositions)
{
    // Tap k at 5 + k x 1.98953 samples: it first sounds at the whole part with 1 - fraction.
    const double spacing = 1.9895347141858912;
    // Word 7 adds one tap per step, so subtracting the render with one tap fewer leaves the newest
    // tap alone. The start value of silence serves the first tap.
    std::vector<float> previous(64, 0.0f);
    for (int voices = 0; voices < 4; ++voices)
    {
        const std::vector<float> sum = StillTaps(voices, 64);
        const double delay = 5.0 + voices * spacing;
        const int whole = static_cast<int>(delay);
        for (int n = 0; n < whole; ++n)
            ASSERT_EQ(sum[n] - previous[n], 0.0f) << voices << " " << n;
        // For voices = 1 the delay is 6.98953 samples: the tap is first heard at sample 6 with
        // weight 0.01047, and the rest falls on the next sample. Earlier samples must cancel to
        // exactly zero.
        EXPECT_NEAR(sum[whole] - previous[whole], 1.0 - (delay - whole), 1e-5) << voices;
        previous = sum;
    }
}

// A delay of exactly 5 needs no interpolation, so the impulse must come back as 1.0 without
// rounding, hence the exact comparison.
TEST(ChorusFlanger, FirstTapIsTheExactImpulseFiveSamplesLate)
{
    const std::vector<float> out = StillTaps(0, 64);
    for (int n = 0; n < 64; ++n)
        EXPECT_EQ(out[n], n == 5 ? 1.0f : 0.0f) << n;
}

// The impulse goes into the right input alone. It returns at half height there, and the left
// output must stay at exact zero, so with spread 0 nothing crosses over.
TEST(ChorusFlanger, StereoHalvesEachChannelAndRightTapsStartAtFive)
{
    EffectRig rig(kTypeChor, sizeof(VoiceModuleWrapperE));
    rig.LoadAndInit({{8, 8192}, {9, 8192}, {17, 16384}, {18, 12288}}, kChorusWords);
    std::vector<float> left;
    const std::vector<float> right = rig.Render(64, {EffectRig::Constant(0.0f), EffectRig::Impulse()}, 1, &left);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(right[n], 0.0f);
    EXPECT_FLOAT_EQ(right[5], 0.5f);
    for (float sample : left)
        EXPECT_EQ(sample, 0.0f);
}

TEST(ChorusFlanger, BypassGivesTheDryInputTimesGain)
{
    EffectRig rig(kTypeChor, sizeof(VoiceModuleWrapperE));
    // Word 19 switches the bypass on. The effect's other words are set high so that any wet or
    // delayed signal would show. Word 18 still acts: 16384 is +12 dB, a gain of 3.981, where the
    // other tests use 12288 for 0 dB.
    rig.LoadAndInit({{8, 16384}, {10, 16384}, {12, 16384}, {17, 16384}, {18, 16384}, {19, 1}}, kChorusWords);
    const float gain = std::pow(10.0f, 12.0f / 20.0f);
    const std::vector<float> out = rig.Render(2048, {[](int n) { return std::sin(0.05f * n); }}, 0);
    for (int n = 0; n < 2048; ++n)
        ASSERT_NEAR(out[n], std::sin(0.05f * n) * gain, 1e-5) << n;
}

// Checks stability, not level: one second at the highest settings must give finite samples, and
// 100 is a loose ceiling that a runaway feedback loop would pass.
TEST(ChorusFlanger, FullAmountAndFeedbackStayBoundedInsideTheLines)
{
    EffectRig rig(kTypeChor, sizeof(VoiceModuleWrapperE));
    rig.LoadAndInit({{7, 3}, {8, 16384}, {9, 16384}, {10, 16384}, {12, 16384}, {13, 16384}, {17, 16384}, {18, 12288}},
                    kChorusWords);
    const std::vector<float> out = rig.Render(44100, {[](int n) { return std::sin(0.01f * n); }}, 0);
    for (float sample : out)
        ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) < 100.0f);
}

// A reset (a voice given back at all-notes-off) must not sweep the 512 KiB of lines in that
// block, yet the next note sounds as on a fresh chorus (spread 0, which a reused object keeps
// gliding from): the old contents read as silence.
TEST(ChorusFlanger, AResetLeavesTheLinesAloneAndTheNextNoteSoundsAsOnAFreshChorus)
{
    const std::vector<std::pair<int, int16_t>> words = {{7, 3},      {8, 12000}, {9, 9000},   {10, 16384},
                                                        {12, 12000}, {13, 0},    {17, 16384}, {18, 12288}};
    const auto tone = [](int n) { return std::sin(0.013f * n); };
    for (bool stereo : {false, true})
    {
        std::vector<EffectRig::Signal> in{tone};
        if (stereo)
            in.push_back([](int n) { return std::cos(0.021f * n); });
        EffectRig fresh(kTypeChor, sizeof(VoiceModuleWrapperE));
        fresh.LoadAndInit(words, kChorusWords);
        const std::vector<float> expected = fresh.Render(20000, in, 0);

        EffectRig used(kTypeChor, sizeof(VoiceModuleWrapperE));
        used.LoadAndInit(words, kChorusWords);
        // Fills the lines with a different, stereo signal, so any leftover would differ from the
        // fresh render that follows.
        used.Render(20000, {[](int n) { return 0.5f * std::sin(0.3f * n); }, EffectRig::Constant(0.25f)}, 0);
        auto& chorus = used.As<ChorusModule>();
        // One stored sample serves as a probe: if the reset cleared the lines, it would no longer
        // match.
        const double before = chorus.lines[0][100];
        ResetModule(used.Module());
        EXPECT_EQ(chorus.lines[0][100], before) << "the reset swept the lines";
        // The reset module is initialised again before it renders, as a new one would be.
        used.Init();
        const std::vector<float> after = used.Render(20000, in, 0);
        // Exact equality, so even a trace of the old line contents or of an old modulation
        // position fails.
        for (int n = 0; n < 20000; ++n)
            ASSERT_EQ(after[n], expected[n]) << stereo << " " << n;
    }
}

TEST(ChorusFlanger, ParameterCurvesAndDisplays)
{
    EffectRig rig(kTypeChor, sizeof(VoiceModuleWrapperE));
    rig.Init();
    EXPECT_FLOAT_EQ(rig.Set(12, 16384), 0.9f);
    EXPECT_NEAR(rig.Set(8, 8192), 275.0f, 1e-3);
    EXPECT_EQ(rig.lastUnit, 5);
    EXPECT_NEAR(rig.Set(9, 8192), 0.7f, 1e-5);
    EXPECT_EQ(rig.lastUnit, 1);
    // Word 16 changes how word 9 is read: the same 8192 gives 0.7 in unit 1 before this call and
    // 2.0 in unit 3 after it, so the order of the calls matters.
    rig.Set(16, 1);
    EXPECT_EQ(rig.Set(9, 8192), 2.0f);
    EXPECT_EQ(rig.lastUnit, 3);
    EXPECT_EQ(rig.Set(15, 100), -12345.0f);
}

} // namespace
} // namespace corrinv
