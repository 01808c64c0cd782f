/*
 * Checks the oscillator's pitch, wave shapes and sync output, together with the pitch conversion
 * and the step table. OscillatorRig loads a parameter block, initialises one module and acquires
 * its first output; TuneTo then sets the tuning and Render collects the samples to be measured.
 * Several tests tune to 441 Hz because at 44100 samples a second one cycle is then exactly 100
 * samples long.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "ModuleRig.h"
#include "SignalAnalysis.h"
#include "engine/modules/MinBlepTable.h"
#include "engine/modules/Oscillator.h"
#include "engine/modules/PitchToRatio.h"

namespace corrinv
{
namespace
{

using test::ModuleRig;
using test::SourcePort;

// The first oscillator's default block: variant 8, neutral tuning, saw on output 0.
std::vector<int16_t> OscillatorBlock(int variant = 8, int wave0 = 0, int pulseWidth = 8192)
{
    std::vector<int16_t> block(20, 0);
    block[3] = static_cast<int16_t>(variant);
    block[8] = static_cast<int16_t>(pulseWidth);
    block[9] = 8192;
    // 5406 / 16384 is about 0.33, the range position at which variant 8 has a ratio of 1, so this
    // block leaves the pitch alone.
    block[10] = 5406;
    block[12] = static_cast<int16_t>(wave0);
    block[13] = block[14] = block[15] = -1;
    block[16] = 1;
    return block;
}

struct OscillatorRig : ModuleRig<COscillatorState>
{
    explicit OscillatorRig(std::vector<int16_t> block = OscillatorBlock()) : ModuleRig(OscOperations())
    {
        Load(std::move(block));
        Init();
        // Comes after Init, which sets up the ports. Without it output 0 would have no buffer for
        // Render to read; a test that renders another output has to acquire that one itself.
        module->outputs[0].Acquire();
    }
    // The unshifted frequency is masterTune x baseFactor, so dividing by the factor makes the
    // oscillator run at hz, as long as that lies between its limits of 4 and 17900.
    void TuneTo(float hz) { context.masterTune = hz / params.As<OscillatorParameters>().baseFactor; }
    // The first skip blocks are processed but not kept, so the start of the wave stays out of the
    // measurements. With the default of 4 that drops 128 samples.
    std::vector<float> Render(int blocks, int skip = 4, int output = 0)
    {
        std::vector<float> samples;
        for (int b = 0; b < blocks + skip; ++b)
        {
            Process();
            if (b >= skip)
                samples.insert(samples.end(), module->outputs[output].Buffer(), module->outputs[output].Buffer() + 32);
        }
        return samples;
    }
};

TEST(PitchToRatio, FollowsTheTableWithItsExtrapolationAndEnds)
{
    // Expected values are the table's own, so an octave is 1.9999979 and not 2. Beyond the ends
    // the ratio stays put: 193 gives the value of 192, and -121 gives 2 to the power -10. Just
    // below zero the line from 0 to 1 semitone is carried on downwards: -0.5 gives 1 - 0.5 x
    // 0.059463 = 0.970269, where the true power would be 0.97153.
    const struct
    {
        float semitones;
        float ratio;
    } cases[] = {{12.0f, 1.9999979f}, {193.0f, 65534.88f}, {192.0f, 65534.88f}, {-121.0f, 0.0009765625f},
                 {-0.5f, 0.970269f},  {0.0f, 1.0f},        {24.0f, 3.9999914f}, {-12.0f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(PitchToRatio(c.semitones), c.ratio, c.ratio * 2e-6f) << c.semitones;
}

TEST(PitchToRatio, BlockGivesTheSingleValuesBitForBit)
{
    // Across both ends, the negative side's extrapolation and the whole semitones.
    std::vector<float> semitones;
    // A step of 1/16 is exact in binary, so the loop hits each whole semitone precisely, where the
    // table entry changes.
    for (float s = -125.0f; s <= 197.0f; s += 0.0625f)
        semitones.push_back(s);
    for (const float s : {-120.0f, -119.99f, -0.01f, 0.0f, 191.99f, 192.0f, 192.01f, 1e9f, -1e9f})
        semitones.push_back(s);
    // Rounds the count up to a multiple of four before the block call, filling with 0.5: the 5153
    // steps and 9 extra values make 5162, which becomes 5164.
    semitones.resize((semitones.size() + 3) / 4 * 4, 0.5f);
    std::vector<float> ratios(semitones.size());
    PitchToRatios(semitones.data(), ratios.data(), static_cast<int>(semitones.size()));
    for (size_t n = 0; n < semitones.size(); ++n)
        EXPECT_EQ(ratios[n], PitchToRatio(semitones[n])) << semitones[n];
}

TEST(OscillatorParameters, NeutralOscillatorSoundsMiddleCAndRangeEnds)
{
    OscillatorRig rig;
    rig.Process();
    EXPECT_NEAR(rig.module->frequencies[0], 261.6f, 0.05f);
    // For variant 8 the range runs from 0.5, an octave down, to about 4, two octaves up, with the
    // neutral position in between.
    EXPECT_FLOAT_EQ(OscillatorRangeRatio(8, 5406.0f / 16384.0f), 1.0f);
    EXPECT_NEAR(OscillatorRangeRatio(8, 1.0f), 3.9999914f, 1e-5f);
    EXPECT_FLOAT_EQ(OscillatorRangeRatio(8, 0.0f), 0.5f);
}

TEST(OscillatorFrequency, LowFrequencyModeDriftAndClamps)
{
    std::vector<int16_t> lowFrequency = OscillatorBlock();
    lowFrequency[17] = 1;
    OscillatorRig lf(lowFrequency);
    // Without word 17 this tuning would give about 1000 x 261.6 / 440 = 595 Hz; in low-frequency
    // mode the oscillator runs at 15.46 Hz.
    lf.context.masterTune = 1000.0f;
    lf.Process();
    EXPECT_NEAR(lf.module->frequencies[0], 15.46f, 0.01f);

    // The voice number passed to Init decides a small fixed offset in Hz: none for voice 0,
    // upwards for voice 1, downwards for voice 2. Unison voices therefore do not run in perfect
    // step.
    for (const auto& [voice, drift] : {std::pair{0, 0.0f}, {1, 0.0291f}, {2, -0.0461f}})
    {
        OscillatorRig rig;
        rig.Init(voice);
        rig.Process();
        const float base = 440.0f * rig.params.As<OscillatorParameters>().baseFactor;
        EXPECT_NEAR(rig.module->frequencies[0] - base, drift, 2e-4f) << voice;
    }

    OscillatorRig high;
    high.TuneTo(18000.0f);
    high.Process();
    // The limits are compared exactly, since a clamped frequency is the limit itself: 18000
    // becomes 17900, and 3 becomes 4 below.
    EXPECT_EQ(high.module->frequencies[0], 17900.0f);
    OscillatorRig low;
    low.TuneTo(3.0f);
    low.Process();
    EXPECT_EQ(low.module->frequencies[0], 4.0f);
}

TEST(OscillatorFrequency, PhaseSeedComesFromTheInjectedCounter)
{
    OscillatorRig rig;
    // The rig's constructor has already run Init, so the mark is cleared before Init runs again
    // with the counter replaced.
    rig.module->initialisedMark = 0;
    rig.context.performanceCounter = 1000;
    rig.context.readPerformanceCounter = [] { return int64_t{1000 + 256 * 7 + 100}; };
    rig.Init();
    // The counter has advanced by 256 x 7 + 100 = 1892 since the context's value. Only the
    // remainder modulo 256 counts, so both phases start at 100 x 0.0038 = 0.38.
    EXPECT_FLOAT_EQ(rig.module->sawPhase, 100 * 0.0038f);
    EXPECT_FLOAT_EQ(rig.module->syncPhase, 100 * 0.0038f);
}

TEST(StepSaw, A441HzSawHasAPeriodOf100SamplesAndRisesByOneHundredth)
{
    OscillatorRig rig;
    rig.TuneTo(441.0f);
    const std::vector<float> saw = rig.Render(64);
    EXPECT_NEAR(test::MeanPeriod(test::RisingZeroCrossings(saw)), 100.0, 0.01);
    EXPECT_EQ(test::AutocorrelationPeriod(saw, 50, 150), 100);
    int ramps = 0;
    // Away from its jumps the saw climbs by 441 / 44100 = 0.01 per sample. Samples close to a jump
    // are shaped by the smoothed step and miss that slope, so only more than half are asked for.
    for (size_t i = 1; i < saw.size(); ++i)
        if (std::fabs(saw[i] - saw[i - 1] - 0.01f) < 1e-4f)
            ++ramps;
    EXPECT_GT(ramps, static_cast<int>(saw.size()) / 2);
}

TEST(StepSaw, IsBandLimitedAgainstANaiveSaw)
{
    // One cycle is about 18.8 samples, not a whole number, so partials folded back from above half
    // the sample rate fall between the harmonics and can be told apart from them.
    const float f0 = 2345.6f;
    OscillatorRig rig;
    rig.TuneTo(f0);
    const std::vector<float> limited = rig.Render(64);
    std::vector<float> naive(limited.size());
    double phase = 0.3;
    for (float& sample : naive)
    {
        sample = static_cast<float>(2.0 * phase - 1.0);
        phase += f0 / 44100.0;
        phase -= std::floor(phase);
    }
    const double limitedEnergy = test::InharmonicUpperEnergy(limited, 44100.0, f0);
    const double naiveEnergy = test::InharmonicUpperEnergy(naive, 44100.0, f0);
    EXPECT_LT(limitedEnergy * 10.0, naiveEnergy) << limitedEnergy << " " << naiveEnergy;
}

TEST(StepPulse, WidthOneHalfGivesEqualSegments)
{
    // A width of 8192 is half of 16384, so half of the samples should lie above zero.
    OscillatorRig rig(OscillatorBlock(7, 1, 8192));
    rig.TuneTo(441.0f);
    const std::vector<float> pulse = rig.Render(64);
    int high = 0;
    for (float sample : pulse)
        high += sample > 0.0f ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(high) / pulse.size(), 0.5, 0.01);
    EXPECT_NEAR(test::MeanPeriod(test::RisingZeroCrossings(pulse)), 100.0, 0.01);
}

TEST(ParabolicSaw, AudioRatePitchInputRunsTheParabolicPathAtTheSamePitch)
{
    OscillatorRig rig;
    SourcePort crossModulation(&rig.pool);
    crossModulation.port.Fill(-0.5f); // (x + 0.5) x amount adds no pitch
    // The connection alone switches the oscillator to its audio-rate path, even though the
    // constant input leaves the pitch unchanged. The period is allowed to be off by 0.05 here,
    // against 0.01 for the plain saw.
    rig.Connect(0, &crossModulation.port, 0);
    rig.TuneTo(441.0f);
    const std::vector<float> saw = rig.Render(64);
    EXPECT_TRUE(rig.module->audioRate);
    EXPECT_NEAR(test::MeanPeriod(test::RisingZeroCrossings(saw)), 100.0, 0.05);
}

TEST(SyncMarkers, OneMarkerPerCycleWithinASample)
{
    OscillatorRig rig;
    rig.module->outputs[4].Acquire();
    rig.TuneTo(441.0f);
    const std::vector<float> markers = rig.Render(64, 4, 4);
    int count = 0;
    for (float marker : markers)
    {
        // Zero means that no cycle begins in this sample. 64 blocks are 2048 samples, so at 100
        // samples per cycle about 20 markers should remain.
        if (marker == 0.0f)
            continue;
        ++count;
        EXPECT_GT(marker, 0.0f);
        EXPECT_LE(marker, 64.0f);
    }
    EXPECT_NEAR(count, static_cast<int>(markers.size()) / 100, 1);
}

TEST(MinBlepTable, MatchesTheTellingEntriesAndSettlesAtOne)
{
    // The table is a step from 0 to 1 that overshoots and rings before it settles. These entries
    // pin its shape: it passes one half between entries 123 and 124, peaks near 1.2 at 208 and
    // dips to about 0.88 around 300.
    const std::pair<int, float> telling[] = {{64, 0.0666574f},   {128, 0.5546264f}, {192, 1.1699030f},
                                             {208, 1.2008890f},  {256, 1.0054730f}, {300, 0.8831337f},
                                             {384, 1.0801030f},  {512, 1.0393740f}, {1024, 0.9918356f},
                                             {1536, 1.0010290f}, {2047, 0.9999994f}};
    for (const auto& [entry, value] : telling)
        EXPECT_NEAR(kMinBlepTable[entry], value, 1e-3f) << entry;
    EXPECT_NEAR(kMinBlepTable[0], 2.4e-5f, 1e-5f);
    EXPECT_LT(kMinBlepTable[123], 0.5f);
    EXPECT_GT(kMinBlepTable[124], 0.5f);
    const float* const end = kMinBlepTable + kMinBlepTableLength;
    EXPECT_EQ(std::max_element(kMinBlepTable, end) - kMinBlepTable, 208);
    // The first undershoot after the peak is the deepest, and entry 300 lies in it.
    const float* deepest = std::min_element(kMinBlepTable + 208, end);
    EXPECT_NEAR(deepest - kMinBlepTable, 300, 8);
    EXPECT_NEAR(*deepest, kMinBlepTable[300], 3e-3f);
    // The ringing crosses 1.0 where the step's ringing frequency puts it.
    std::vector<int> crossings;
    // A product that is zero or negative means that two neighbours lie on different sides of 1, or
    // that one is exactly 1. The second index is recorded, so 168 stands for a crossing between
    // 167 and 168.
    for (int i = 1; i < 600; ++i)
        if ((kMinBlepTable[i - 1] - 1.0f) * (kMinBlepTable[i] - 1.0f) <= 0.0f)
            crossings.push_back(i);
    EXPECT_EQ(crossings, (std::vector<int>{168, 257, 339, 417, 493, 568}));
    // From entry 2048 on the value has to be exactly 1, so a finished step leaves no remainder
    // behind.
    for (int i = 2048; i < kMinBlepTableLength; ++i)
        EXPECT_EQ(kMinBlepTable[i], 1.0f) << i;
}

} // namespace
} // namespace corrinv
