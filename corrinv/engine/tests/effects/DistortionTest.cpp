/*
 * Checks the distortion effect's samples and parameter displays for chosen model words.
 * MakeDistortion loads a rig from a base word list, Shape restarts that rig and reads one output
 * sample for one input value, and the longer tests render whole signals. Parameters live in the
 * rig's state, so a value set during a test stays in force for what follows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/Distortion.h"

namespace corrinv
{
namespace
{

constexpr int kDistortionWords = 19;
constexpr float kSymmetryAtZero = 0.001f;

// Feedback 0, c 0, symmetry 0.001, full wet, 0 dB, the given model and extra words.
std::unique_ptr<EffectRig> MakeDistortion(int16_t model, std::vector<std::pair<int, int16_t>> extra = {})
{
    auto rig = std::make_unique<EffectRig>(kTypeDist, sizeof(VoiceModuleWrapperA));
    std::vector<std::pair<int, int16_t>> words = {{9, model}, {14, 16384}, {17, 12288}};
    // Pairs are written to the block in order, so a later one wins: {17, 0} in extra replaces the
    // 12288 above.
    words.insert(words.end(), extra.begin(), extra.end());
    rig->LoadAndInit(words, kDistortionWords);
    return rig;
}

// The first output sample for a constant shaped value x (the input undoes the symmetry).
float Shape(EffectRig& rig, float x)
{
    // The restart keeps sample 0 free of whatever the previous value left in the module. For x =
    // 0.4 the input is 0.401.
    rig.Init();
    return rig.Render(32, {EffectRig::Constant(x + kSymmetryAtZero)}, 0)[0];
}

TEST(Distortion, FoldingModelValues)
{
    auto rig = MakeDistortion(2);
    // The curve is not monotonic: it reaches 1.0 at 0.4, falls to 0.1467 at 0.6 and is back at 1.0
    // at 0.7, which a plain clipper could not match.
    const struct
    {
        float x;
        float y;
    } cases[] = {{0.2f, 0.4f}, {-0.2f, -0.4f}, {0.4f, 1.0f}, {0.5f, 0.6667f}, {0.6f, 0.1467f}, {0.7f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Shape(*rig, c.x), c.y, 2e-3) << c.x;
}

TEST(Distortion, HalfWaveClipperModel)
{
    auto rig = MakeDistortion(6, {{16, 16384}, {8, 16384}});
    EXPECT_EQ(Shape(*rig, -0.5f), 0.0f);
    EXPECT_NEAR(Shape(*rig, 0.3f), 0.3f, 1e-5);
    EXPECT_EQ(Shape(*rig, 2.0f), 1.0f);
}

TEST(Distortion, SaturatingModelReachesFullScaleAtOnce)
{
    auto rig = MakeDistortion(4);
    EXPECT_EQ(Shape(*rig, 0.01f), 1.0f);
    EXPECT_EQ(Shape(*rig, -0.01f), -1.0f);
}

TEST(Distortion, ModelOnePassesTheInputWhateverTheMix)
{
    // Bypass is on and the level word is 0, yet the samples must stay bit-exact, so neither may
    // touch model 1.
    auto rig = MakeDistortion(1, {{18, 1}, {17, 0}});
    const std::vector<float> out = rig->Render(256, {[](int n) { return std::sin(0.1f * n); }}, 0);
    for (int n = 0; n < 256; ++n)
        ASSERT_EQ(out[n], std::sin(0.1f * n));
}

// Model 0 has a DC blocker before and one after the shaping, each with its own state: a
// constant input leaves a wet output that decays to zero, oversampled or not.
TEST(Distortion, ModelZeroBlocksDirectCurrent)
{
    const struct
    {
        int16_t quality;
        int16_t drive;
    } cases[] = {{1, 0}, {0, 0}, {1, 8192}, {0, 8192}, {0, 16384}};
    for (const auto& c : cases)
    {
        auto rig = MakeDistortion(0, {{12, c.quality}, {8, c.drive}});
        const std::vector<float> out = rig->Render(8192, {EffectRig::Constant(0.5f)}, 0);
        // Without this check a silent output would pass the decay test below.
        EXPECT_GT(std::fabs(out[0]) + std::fabs(out[16]), 1e-3f) << c.quality << " " << c.drive;
        for (int n = 8000; n < 8192; ++n)
            ASSERT_LT(std::fabs(out[n]), 1e-6f) << c.quality << " " << c.drive << " at " << n;
    }
}

TEST(Distortion, BypassLeavesTheDryPartTimesGain)
{
    auto rig = MakeDistortion(0, {{18, 1}, {17, 16384}});
    const float gain = std::pow(10.0f, 12.0f / 20.0f);
    const std::vector<float> out = rig->Render(256, {[](int n) { return std::sin(0.1f * n); }}, 0);
    for (int n = 0; n < 256; ++n)
        ASSERT_NEAR(out[n], std::sin(0.1f * n) * gain, 1e-5);
}

TEST(Distortion, ParametersFollowTheModel)
{
    auto rig = MakeDistortion(0);
    // p refers to the live state, so the later Set of word 9 shows up in wetScale without fetching
    // it again.
    const auto& p = rig->state.As<DistortionParameters>();
    EXPECT_FLOAT_EQ(p.wetScale, 0.3f);
    EXPECT_FLOAT_EQ(rig->Set(14, 8192), 50.0f);
    EXPECT_EQ(rig->lastUnit, 9);
    EXPECT_FLOAT_EQ(rig->Set(8, 0), 1.0f);
    rig->Set(9, 1);
    EXPECT_FLOAT_EQ(p.wetScale, 0.000001f);
    EXPECT_FLOAT_EQ(rig->Set(11, 300), 300.0f);
    EXPECT_NEAR(DistortionTanh(0.5f), std::tanh(0.5), 0.01);
}

} // namespace
} // namespace corrinv
