/*
 * Feeds impulses and constants to the reverb and judges the result by its peak after a given
 * sample. MakeReverb loads a short pre-delay and full wet sound, with the size chosen by the test.
 * Some tests also read or preset fields of the module and its parameters, which must happen after
 * loading because the load runs the init.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/Reverb.h"

namespace corrinv
{
namespace
{

constexpr int kReverbWords = 17;

// Pre-delay 1 ms, full wet, 0 dB, the given size word.
std::unique_ptr<EffectRig> MakeReverb(int16_t size, std::vector<std::pair<int, int16_t>> extra = {})
{
    auto rig = std::make_unique<EffectRig>(kTypeFRev, sizeof(VoiceModuleWrapperF));
    // Word 7 is the size, 12 the pre-delay, 13 the mix, 15 the level and 16 the bypass; 16 is the
    // last index, hence 17 words.
    std::vector<std::pair<int, int16_t>> words = {{7, size}, {9, 13107}, {11, 1638}, {12, 0}, {13, 16384}, {15, 12288}};
    words.insert(words.end(), extra.begin(), extra.end());
    rig->LoadAndInit(words, kReverbWords);
    return rig;
}

float LatePeak(const std::vector<float>& out, int from)
{
    // Covers everything from sample from to the end, and gives 0 if out is shorter than that.
    float peak = 0.0f;
    for (std::size_t n = static_cast<std::size_t>(from); n < out.size(); ++n)
        peak = std::max(peak, std::fabs(out[n]));
    return peak;
}

TEST(Reverb, SizeZeroPassesThePreDelayedInputThroughTheTapsOnceWithoutATail)
{
    auto rig = MakeReverb(0);
    const std::vector<float> out = rig->Render(32768, {EffectRig::Impulse(), EffectRig::Impulse()}, 0);
    EXPECT_GT(LatePeak(out, 0), 0.1f);
    // Sample 12000 is about 0.27 s at 44.1 kHz, by which time the single pass through the taps
    // must be over.
    EXPECT_LT(LatePeak(out, 12000), 1e-6f);
}

// The sample counter runs for the life of the object; after about 13.5 hours at 44.1 kHz it
// starts again at 0 instead of overflowing, and the reverb keeps sounding.
TEST(Reverb, TheSampleCounterStartsAgainInsteadOfOverflowing)
{
    auto rig = MakeReverb(16384);
    auto& reverb = rig->As<ReverbModule>();
    // With only 40 counts left, the restart falls early in the render. A result below 4096 can
    // then only come from counting up again from 0.
    reverb.counter = std::numeric_limits<int32_t>::max() - 40;
    const std::vector<float> out = rig->Render(4096, {EffectRig::Impulse(), EffectRig::Impulse()}, 0);
    EXPECT_GE(reverb.counter, 0);
    EXPECT_LT(reverb.counter, 4096);
    for (float sample : out)
        ASSERT_TRUE(std::isfinite(sample));
    EXPECT_GT(LatePeak(out, 0), 0.01f);
}

TEST(Reverb, FullSizeLeavesADecayingTail)
{
    auto rig = MakeReverb(16384);
    EXPECT_EQ(rig->state.As<ReverbParameters>().size, 1.0f); // a load keeps the full size
    // Setting the same word by hand limits the size to 0.95, so the tail measured below belongs to
    // 0.95 and not to the loaded 1.0.
    rig->Set(7, 16384);
    EXPECT_FLOAT_EQ(rig->state.As<ReverbParameters>().size, 0.95f);
    const std::vector<float> out = rig->Render(32768, {EffectRig::Impulse(), EffectRig::Impulse()}, 0);
    EXPECT_GT(LatePeak(out, 12000), 1e-3f);
    // The later window lies inside the earlier one, so a strictly smaller peak means the loudest
    // part came before sample 24000.
    EXPECT_LT(LatePeak(out, 24000), LatePeak(out, 12000));
}

TEST(Reverb, StereoZeroGivesBothOutputsTheSameSum)
{
    auto rig = MakeReverb(13107);
    rig->Set(14, 0);
    std::vector<float> right;
    // Only input 0 gets an impulse, so equal outputs show that its sound is shared and not kept to
    // one side.
    const std::vector<float> left = rig->Render(8192, {EffectRig::Impulse(), EffectRig::Constant(0.0f)}, 0, &right);
    EXPECT_GT(LatePeak(left, 0), 0.01f);
    for (std::size_t n = 1; n < left.size(); ++n)
        ASSERT_EQ(left[n], right[n]) << n;
}

TEST(Reverb, BypassGivesTheDryInputsTimesGain)
{
    auto rig = MakeReverb(13107, {{16, 1}, {15, 0}});
    // Level word 0 is -100 dB, a factor of 0.00001 and not silence, so the expected 0.000005 needs
    // the very small tolerance.
    const float gain = std::pow(10.0f, -100.0f / 20.0f);
    std::vector<float> right;
    const std::vector<float> left =
        rig->Render(4096, {EffectRig::Constant(0.5f), EffectRig::Constant(-0.25f)}, 0, &right);
    for (std::size_t n = 0; n < left.size(); ++n)
    {
        ASSERT_NEAR(left[n], 0.5f * gain, 1e-9f);
        ASSERT_NEAR(right[n], -0.25f * gain, 1e-9f);
    }
}

TEST(Reverb, PreDelayGlidesToItsSamples)
{
    auto rig = MakeReverb(0);
    rig->Set(12, 16384);
    EXPECT_EQ(rig->lastUnit, 5);
    // The delay glides, so about 2.2 s are rendered before it is read. The target of 8820 samples
    // is 200 ms at 44.1 kHz.
    rig->Render(32 * 3000, {EffectRig::Constant(0.0f), EffectRig::Constant(0.0f)}, 0);
    EXPECT_NEAR(rig->As<ReverbModule>().smoothedPreDelay, 8820.0f, 0.5f);
}

} // namespace
} // namespace corrinv
