/*
 * Covers two phasers: a line phaser with a selectable stage count and a two-input master phaser
 * with a link switch. Two factory functions load their word lists, and the tests compare rendered
 * signals or read module fields after a render. Several expectations come from a second rig or
 * from calling kSine again, which works because kSine depends on the frame number alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/Phasers.h"

namespace corrinv
{
namespace
{

const EffectRig::Signal kSine = [](int n) { return 0.5f * std::sin(0.07f * n); };

std::unique_ptr<EffectRig> MakeLinePhaser(std::vector<std::pair<int, int16_t>> words)
{
    auto rig = std::make_unique<EffectRig>(kTypeAPhs, sizeof(VoiceModuleWrapperA));
    rig->LoadAndInit(words, 20);
    return rig;
}

TEST(LinePhaser, BypassGivesTheInputTimesOutputGain)
{
    auto rig = MakeLinePhaser({{7, 6}, {8, 8192}, {13, 16384}, {18, 16384}, {19, 1}, {14, 2}});
    const float gain = std::pow(10.0f, 12.0f / 20.0f);
    const std::vector<float> out = rig->Render(1024, {kSine}, 0);
    for (int n = 0; n < 1024; ++n)
        ASSERT_NEAR(out[n], kSine(n) * gain, 1e-5) << n;
}

TEST(LinePhaser, StageCountSelectsTheOutput)
{
    std::vector<std::vector<float>> outputs;
    for (int16_t stages = 1; stages <= 6; ++stages)
    {
        auto rig = MakeLinePhaser({{7, stages}, {9, 8192}, {10, 8192}, {13, 16384}, {18, 12288}, {14, 2}});
        outputs.push_back(rig->Render(512, {kSine}, 0));
        // A NaN compares unequal to everything, so broken outputs would pass the inequality checks
        // below if this did not stop them first.
        for (float sample : outputs.back())
            ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) < 10.0f);
    }
    // Six stage counts make 15 pairs, and no two may sound the same.
    for (std::size_t a = 0; a < outputs.size(); ++a)
        for (std::size_t b = a + 1; b < outputs.size(); ++b)
            EXPECT_NE(outputs[a], outputs[b]) << a << " " << b;
}

TEST(LinePhaser, FrequencyClampLooksAtTheUnsmoothedTarget)
{
    // Square LFO at +1, full sweep: the target is far above 16 kHz in the first block.
    auto rig = MakeLinePhaser({{7, 3}, {9, 16384}, {10, 16384}, {13, 16384}, {14, 1}, {18, 12288}});
    // After this one render the smoothed frequency must already sit exactly on the limit: an
    // out-of-range target puts it there at once instead of letting it glide up.
    rig->Render(32, {kSine}, 0);
    EXPECT_EQ(rig->As<LinePhaserModule>().smoothedFrequency, 16000.0f);
}

// The step is fixed per block, so at 88.2 kHz the sweep runs twice as fast per second.
TEST(LinePhaser, LfoStepIsFixedPerBlockWhateverTheRate)
{
    uint32_t phases[2];
    const float rates[2] = {44100.0f, 88200.0f};
    for (int k = 0; k < 2; ++k)
    {
        // Built directly because MakeLinePhaser has no argument for the sample rate.
        EffectRig rig(kTypeAPhs, sizeof(VoiceModuleWrapperA), rates[k]);
        rig.LoadAndInit({{7, 3}, {11, 8192}, {13, 16384}, {18, 12288}}, 20);
        rig.Render(32 * 10, {kSine}, 0);
        phases[k] = rig.As<LinePhaserModule>().phase;
    }
    // An LFO that never moved would make the two phases equal as well, so movement is checked
    // first.
    EXPECT_GT(phases[0], 0u);
    EXPECT_EQ(phases[0], phases[1]);
}

std::unique_ptr<EffectRig> MakeMasterPhaser(int16_t link)
{
    auto rig = std::make_unique<EffectRig>(kTypeADPh, sizeof(VoiceModuleWrapperA));
    // Words 8 to 12 and 13 to 17 hold the same five values, which sets both chains alike. Word 21
    // is the link, 25 the mix and 28 the level at 0 dB.
    rig->LoadAndInit({{8, 8192},
                      {9, 8192},
                      {10, 8192},
                      {11, 2},
                      {12, 8192},
                      {13, 8192},
                      {14, 8192},
                      {15, 8192},
                      {16, 2},
                      {17, 8192},
                      {21, link},
                      {25, 16384},
                      {28, 12288}},
                     30);
    return rig;
}

TEST(MasterPhaser, LinkGivesBothOutputsTheSumOfBothChains)
{
    auto unlinked = MakeMasterPhaser(0);
    std::vector<float> right;
    // Only input 0 carries sound. The right output must then be exactly zero, which shows that
    // unlinked chains do not leak into each other.
    const std::vector<float> left = unlinked->Render(512, {kSine, EffectRig::Constant(0.0f)}, 0, &right);
    for (float sample : right)
        ASSERT_EQ(sample, 0.0f);
    EXPECT_GT(std::fabs(left[100]), 1e-3f);

    auto linked = MakeMasterPhaser(1);
    std::vector<float> linkedRight;
    const std::vector<float> linkedLeft = linked->Render(512, {kSine, EffectRig::Constant(0.0f)}, 0, &linkedRight);
    for (int n = 0; n < 512; ++n)
    {
        // The second chain adds nothing here, so the sum equals the unlinked left output exactly.
        // An average would come out at half of it.
        ASSERT_EQ(linkedLeft[n], left[n]);
        ASSERT_EQ(linkedRight[n], left[n]);
    }
}

TEST(MasterPhaser, BypassGivesTheDryInputsTimesGain)
{
    auto rig = MakeMasterPhaser(0);
    rig->Set(29, 1);
    std::vector<float> right;
    const std::vector<float> left = rig->Render(256, {kSine, EffectRig::Constant(0.25f)}, 0, &right);
    for (int n = 0; n < 256; ++n)
    {
        ASSERT_NEAR(left[n], kSine(n), 1e-6);
        ASSERT_NEAR(right[n], 0.25f, 1e-6);
    }
}

TEST(MasterPhaser, RateDisplayFollowsSync)
{
    auto rig = MakeMasterPhaser(0);
    EXPECT_FLOAT_EQ(rig->Set(12, 8192), 1.0f);
    EXPECT_EQ(rig->lastUnit, 1);
    rig->Set(20, 1);
    // The word is truncated to 1638, a little under 0.1, which is still in the second sixteenth of
    // the range and so reads as code -7. With sync on, the display shows this code and the unit
    // changes from 1 to 3.
    EXPECT_EQ(rig->Set(12, static_cast<int16_t>(0.1f * 16384)), -7.0f);
    EXPECT_EQ(rig->lastUnit, 3);
}

} // namespace
} // namespace corrinv
