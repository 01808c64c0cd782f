/*
 * Measures the four-section equaliser through rendered sines and compares the gain with the
 * decibels held in its parameters. MakeEqualiser gives the four sections one common gain and
 * switch word, and tests then change single words with Set. SineGainDb reads the gain at one
 * frequency, so a centre frequency can be checked without looking at filter coefficients.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectRig.h"
#include "engine/ModuleTypes.h"
#include "engine/ModuleWrappers.h"
#include "engine/modules/effects/ParametricEqualiser.h"

namespace corrinv
{
namespace
{

constexpr int kEqWords = 25;

// Default frequencies and Qs, the given gains and switches, full wet, 0 dB level.
std::unique_ptr<EffectRig> MakeEqualiser(int16_t gain, int16_t switches, float sampleRate = 44100.0f,
                                         int16_t mix = 16384)
{
    auto rig = std::make_unique<EffectRig>(kTypePrEQ, sizeof(VoiceModuleWrapperC), sampleRate);
    // Words 17 to 20 switch sections 0 to 3. Section 1 takes its frequency from word 9 and its
    // gain from word 10; a gain word of 8192 means 0 dB.
    rig->LoadAndInit({{7, 2621},
                      {8, gain},
                      {9, 4915},
                      {10, gain},
                      {11, 8192},
                      {12, 7864},
                      {13, gain},
                      {14, 8192},
                      {15, 11468},
                      {16, gain},
                      {17, switches},
                      {18, switches},
                      {19, switches},
                      {20, switches},
                      {21, mix},
                      {23, 12288}},
                     kEqWords);
    return rig;
}

// Steady-state gain in dB of a sine at hz through output 0.
double SineGainDb(EffectRig& rig, double hz)
{
    // The sine is built from the rig's own rate, so hz stays a true frequency at 48 kHz as well.
    const double rate = rig.context.sampleRate;
    const int frames = 44100;
    const std::vector<float> out =
        rig.Render(frames, {[&](int n) { return static_cast<float>(0.1 * std::sin(2 * M_PI * hz * n / rate)); }}, 0);
    double in = 0.0, sum = 0.0;
    // Only the second half is measured, after the filters' start-up transient has died away.
    for (int n = frames / 2; n < frames; ++n)
    {
        const double x = 0.1 * std::sin(2 * M_PI * hz * n / rate);
        in += x * x;
        sum += static_cast<double>(out[n]) * out[n];
    }
    // This is a ratio of energies, hence 10 and not 20 times the logarithm, and a phase shift in
    // the filter does not affect it.
    return 10.0 * std::log10(sum / in);
}

TEST(ParametricEqualiser, AllSectionsAtZeroDecibelsAreTransparent)
{
    auto rig = MakeEqualiser(8192, 1);
    const std::vector<float> out = rig->Render(4096, {[](int n) { return std::sin(0.3f * n) * 0.5f; }}, 0);
    for (int n = 0; n < 4096; ++n)
        ASSERT_NEAR(out[n], std::sin(0.3f * n) * 0.5f, 2e-5) << n;
}

TEST(ParametricEqualiser, SwitchedOffSectionsPassTheInput)
{
    // At half mix the dry and wet parts add up to the input only if the wet part equals it sample
    // for sample; a delay or leftover gain from the 20 dB words would show.
    auto rig = MakeEqualiser(16384, 0, 44100.0f, 8192);
    const std::vector<float> out = rig->Render(1024, {[](int n) { return std::sin(0.1f * n); }}, 0);
    for (int n = 0; n < 1024; ++n)
        ASSERT_NEAR(out[n], std::sin(0.1f * n), 1e-6) << n;
}

TEST(ParametricEqualiser, PeakHasTheSetGainAtItsCentreFrequency)
{
    for (int16_t gain : {int16_t(10923), int16_t(4096), int16_t(16384)})
    {
        auto rig = MakeEqualiser(gain, 0);
        // The other sections stay off, since their gain at this frequency would add to the one
        // measured.
        rig->Set(18, 1); // peak 1 only
        const auto& p = rig->state.As<EqualiserParameters>();
        EXPECT_NEAR(SineGainDb(*rig, p.frequency[1]), p.gainDb[1], 0.1) << gain;
    }
}

TEST(ParametricEqualiser, FixedRateMovesTheCentreAt48Kilohertz)
{
    auto rig = MakeEqualiser(16384, 0, 48000.0f);
    rig->Set(18, 1);
    const auto& p = rig->state.As<EqualiserParameters>();
    // The coefficients keep assuming 44.1 kHz, so the whole response scales with the rate: a
    // centre set to 1000 Hz is found near 1088 Hz.
    EXPECT_NEAR(SineGainDb(*rig, p.frequency[1] * 48000.0 / 44100.0), 20.0, 0.1);
}

TEST(ParametricEqualiser, BypassGivesTheDryInputTimesLevel)
{
    // The sections are on at 20 dB, so sound that still ran through them would miss the expected
    // level clearly.
    auto rig = MakeEqualiser(16384, 1);
    rig->Set(24, 1);
    rig->Set(23, 16384);
    const float level = std::pow(10.0f, 12.0f / 20.0f);
    const std::vector<float> out = rig->Render(512, {[](int n) { return std::sin(0.2f * n); }}, 0);
    for (int n = 0; n < 512; ++n)
        ASSERT_NEAR(out[n], std::sin(0.2f * n) * level, 1e-5) << n;
}

TEST(ParametricEqualiser, GainCurveDisplays)
{
    auto rig = MakeEqualiser(8192, 0);
    EXPECT_NEAR(rig->Set(10, 0), -20.0f, 1e-4);
    EXPECT_EQ(rig->lastUnit, 0);
    EXPECT_NEAR(rig->Set(10, 16384), 20.0f, 1e-4);
    EXPECT_NEAR(rig->Set(10, 8192), 0.0f, 1e-4);
    // The rig presets the display to -12345, so getting it back means that parameter 5 wrote no
    // display value.
    EXPECT_EQ(rig->Set(5, 100), -12345.0f);
}

} // namespace
} // namespace corrinv
