/*
 * Runs single voice modules outside a kernel and checks their outputs against worked values. A
 * ModuleRig holds the module with its parameters and connections; a test loads a block of
 * parameter words, initialises the module, connects source ports to its inputs and then processes
 * 32 samples at a time. The derived rigs bundle this set-up for one module type and step it with a
 * chosen gate, level or signal. Times are counted in blocks: at 44100 Hz one block lasts about
 * 0.726 ms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ModuleRig.h"
#include "engine/modules/Amplifier.h"
#include "engine/modules/Envelope.h"
#include "engine/modules/Filter.h"
#include "engine/modules/KeyboardFollow.h"
#include "engine/modules/ModulationFade.h"
#include "engine/modules/ModulationInputs.h"
#include "engine/modules/ModulationMixer.h"

namespace corrinv
{
namespace
{

using test::ModuleRig;
using test::SourcePort;

TEST(ModulationInputs, CurvesDepthsAndMixedSources)
{
    ModuleRig<EnvelopeState> rig(EnvOperations());
    // A port built with the pool carries audio; the others carry one control value.
    SourcePort a, b, audio(&rig.pool);
    a.port.SetValue(2.0f);
    b.port.SetValue(1.0f);
    rig.Connect(0, &a.port, 8192, 0);       // linear, depth 1: 0.5 x 2
    rig.Connect(1, &a.port, 0, 15);         // curve 15 maps 0 to -1
    rig.Connect(1, &b.port, 16384, 3 << 4); // depth 48
    rig.Connect(2, &b.port, 16384, 0);
    rig.Connect(2, &audio.port, 16384, 0); // audio sources add nothing
    float out[3];
    // The result is the number of connections walked over all three inputs, 1 + 2 + 2, and
    // includes the audio source that adds nothing.
    EXPECT_EQ(ReadModulationInputs(rig.connections.data(), rig.sources.data(), rig.counts, 3, out), 5);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // First source: 2 times the curve's -1. Second source: 1 times depth 48. Contributions to one
    // input are summed, giving 46.
    EXPECT_FLOAT_EQ(out[1], -2.0f + 48.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
}

TEST(ModulationInputs, GateEventCombinesItsSources)
{
    // Off (3) beats on (1) and held (2) in either position, on beats idle (0), and an input
    // without sources reads as idle.
    const struct
    {
        std::vector<int> gates;
        int event;
    } cases[] = {{{1, 0}, 1}, {{1, 3}, 3}, {{3, 2}, 3}, {{2, 0}, 2}, {{0, 0}, 0}, {{}, 0}};
    for (const auto& c : cases)
    {
        // Sized once up front: sources keeps pointers into this vector, which growing it would
        // invalidate.
        std::vector<SourcePort> ports(c.gates.size());
        std::vector<OutputPort*> sources;
        for (size_t i = 0; i < c.gates.size(); ++i)
        {
            ports[i].port.SetGate(c.gates[i]);
            sources.push_back(&ports[i].port);
        }
        std::vector<Connection> connections(c.gates.size());
        const int counts[1] = {static_cast<int>(c.gates.size())};
        EXPECT_EQ(ReadGateEvent(connections.data(), sources.data(), counts), c.event);
    }
}

// An envelope whose gate input is under the test's control. Step sets the gate state, runs one
// block and returns the output after it, so the caller must play the gate's part: 1 for one block,
// then 2 while held, 3 for one block, then 0.
struct EnvelopeRig : ModuleRig<EnvelopeState>
{
    EnvelopeRig() : ModuleRig(EnvOperations())
    {
        std::vector<int16_t> block(22, 0);
        block[8] = 8192;   // attack 453 ms
        block[10] = 6553;  // decay
        block[11] = 1638;  // release 37.5 ms
        block[15] = 16384; // sustain 0.98253
        Load(block);
        params.instance = 6;
        Init();
        Connect(0, &gate.port);
    }
    float Step(int gateState)
    {
        gate.port.SetGate(gateState);
        Process();
        return module->outputs[0].Value();
    }
    SourcePort gate;
};

// 453 ms is 624.3 blocks, and the block with gate 1 counts as the first. The limit of 2000 ends
// the loop if the stage never changes. The further 3000 blocks, about 2.2 s, leave time for the
// decay to settle on the sustain level.
TEST(Envelope, AttackReachesOneAfterTheAttackTime)
{
    EnvelopeRig rig;
    rig.Step(1);
    int blocks = 1;
    while (rig.module->Stage() == EnvelopeState::kAttack && blocks < 2000)
    {
        rig.Step(2);
        ++blocks;
    }
    EXPECT_NEAR(blocks, 453.0 * 44.1 / 32.0, 2.0);
    for (int b = 0; b < 3000; ++b)
        rig.Step(2);
    EXPECT_EQ(rig.module->Stage(), EnvelopeState::kSustain);
    EXPECT_NEAR(rig.module->outputs[0].Value(), 0.98253f, 1e-4f);
}

TEST(Envelope, ReleaseEndsInExactSilenceAfterFourReleaseTimes)
{
    EnvelopeRig rig;
    rig.Step(1);
    for (int b = 0; b < 4000; ++b)
        rig.Step(2);
    rig.Step(3);
    int blocks = 1;
    while (rig.module->Stage() != EnvelopeState::kOff && blocks < 2000)
    {
        rig.Step(0);
        ++blocks;
    }
    // Gives 37.52 ms; four times that is about 207 blocks, counting the block with gate 3.
    const float releaseMs = 0.798f + 0.6f * (62.0f - 0.798f);
    EXPECT_NEAR(blocks, 4.0 * releaseMs * 44.1 / 32.0, 3.0);
    // Compared exactly, not within a tolerance: the release must finish on true zero and stay
    // there in the next block.
    EXPECT_EQ(rig.module->outputs[0].Value(), 0.0f);
    EXPECT_EQ(rig.Step(0), 0.0f);
}

// After 21 release blocks, about 15 ms of a 37.5 ms release, the level is still well above zero. A
// new gate must attack from that level; falling back to zero first would be heard as a click.
TEST(Envelope, GateOnDuringReleaseStartsFromTheCurrentLevel)
{
    EnvelopeRig rig;
    rig.Step(1);
    for (int b = 0; b < 4000; ++b)
        rig.Step(2);
    rig.Step(3);
    float level = 0.0f;
    for (int b = 0; b < 20; ++b)
        level = rig.Step(0);
    const float first = rig.Step(1);
    EXPECT_GE(first, level * 0.999f);
    EXPECT_LT(first, level + 0.05f);
}

// An amplifier fed with a constant 1.0, so its output is the gain itself. The module writes into
// the rig's own left and right arrays. The tremolo source is connected with amount 0 and must not
// change the gain.
struct AmplifierRig : ModuleRig<AmplifierState>
{
    AmplifierRig() : ModuleRig(VcaOperations())
    {
        std::vector<int16_t> block(11, 0);
        block[3] = 1;
        block[7] = 16384; // +12 dB
        Load(block);
        Init();
        module->left = left;
        module->right = right;
        audio.port.Fill(1.0f);
        Connect(0, &audio.port);
        Connect(2, &tremolo.port, 0);
        Connect(4, &envelope.port);
    }
    void Step(float level)
    {
        envelope.port.SetValue(level);
        // Cleared before the block, so what the test reads in left comes from this block alone.
        std::fill(std::begin(left), std::end(left), 0.0f);
        Process();
    }
    float left[32] = {}, right[32] = {};
    SourcePort audio{&pool}, tremolo, envelope;
};

TEST(Amplifier, FirstBlockIsSilentThenTheGainRampsAndRightCopiesLeft)
{
    AmplifierRig rig;
    rig.Step(1.0f);
    for (float sample : rig.left)
        EXPECT_EQ(sample, 0.0f);
    rig.Step(1.0f);
    // The second block has the full gain of about 0.498 from its first sample on, with no fade-in
    // left over from the silent block.
    for (int i = 0; i < 32; ++i)
    {
        EXPECT_NEAR(rig.left[i], 3.981f * 0.125f, 1e-3f);
        EXPECT_EQ(rig.right[i], rig.left[i]);
    }
    rig.Step(0.0f);
    // When the level drops to 0 the gain falls in a line across the block: sample 16 of 32 is at
    // half, about 0.249. The block after it is exactly silent.
    EXPECT_NEAR(rig.left[16], 0.5f * 3.981f * 0.125f, 1e-3f);
    rig.Step(0.0f);
    for (float sample : rig.left)
        EXPECT_EQ(sample, 0.0f);
    // The fallback of -1 makes a missing peak fail the test; a fallback of 0 would pass unnoticed.
    EXPECT_EQ(AmplifierPeak(rig.module.get()).value_or(-1.0f), 0.0f);
}

// With inputs 0-3 unconnected there is no connection before input 4's: the depth is 0 and
// nothing is read before the first connection.
TEST(Amplifier, OnlyTheLevelInputConnectedReadsNoConnectionBeforeIt)
{
    ModuleRig<AmplifierState> rig(VcaOperations());
    std::vector<int16_t> block(11, 0);
    block[3] = 1;
    block[7] = 16384;
    rig.Load(block);
    rig.Init();
    float left[32] = {}, right[32] = {};
    rig.module->left = left;
    rig.module->right = right;
    SourcePort envelope;
    envelope.port.SetValue(1.0f);
    rig.Connect(4, &envelope.port);
    // The first block of an amplifier is silent, so more blocks are needed to exercise the gain
    // calculation.
    for (int b = 0; b < 3; ++b)
        rig.Process();
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]));
}

// The bottom of the curve is 1e-5, which is -100 dB and not zero; the top is +12 dB. A straight
// line in dB would give about -21.6 at 0.7, so the -2.40 there pins the bend of the curve.
TEST(Amplifier, LevelCurve)
{
    EXPECT_NEAR(EffectOutputLevel(0.0f), 1e-5f, 1e-9f);
    EXPECT_NEAR(EffectOutputLevel(1.0f), 3.981f, 1e-3f);
    EXPECT_NEAR(EffectOutputLevelDb(11468.0f / 16384.0f), -2.40f, 0.01f);
}

struct KeyFollowRig : ModuleRig<KeyboardFollowState>
{
    explicit KeyFollowRig(int16_t portamento = 0) : ModuleRig(KbFwOperations())
    {
        std::vector<int16_t> block(39, 0);
        block[20] = portamento;
        block[32] = 8192;
        block[33] = 8192;
        block[34] = 16384;
        Load(block);
        Init();
    }
};

// A follow value of 1 corresponds to 48 keys from key 60: key 72 gives 12 / 48 = 0.25. With
// portamento 0 the new key is reached within one block, so the notes can follow each other
// directly.
TEST(KeyboardFollow, KeysAroundMiddleCAndVelocity)
{
    KeyFollowRig rig;
    for (const auto& [key, follow] : {std::pair{72, 0.25f}, {48, -0.25f}, {60, 0.0f}})
    {
        KeyboardFollowNoteOn(rig.module.get(), key, 0, 127);
        rig.Process();
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(rig.module->outputs[k].Value(), follow) << key;
        EXPECT_FLOAT_EQ(rig.module->outputs[4].Value(), 1.0f);
    }
}

TEST(KeyboardFollow, PortamentoGlidesOverItsTime)
{
    KeyFollowRig rig(5461); // 60 ms
    KeyboardFollowNoteOn(rig.module.get(), 60, 0, 100);
    // Lets the key settle on 60 first, so that the glide has a known start.
    for (int b = 0; b < 40; ++b)
        rig.Process();
    ASSERT_FLOAT_EQ(rig.module->currentKey, 60.0f);
    KeyboardFollowNoteOn(rig.module.get(), 72, 0, 100);
    // 26.46 rounds up to 27 blocks. The first loop runs 13 of them, where a straight glide would
    // stand at 60 + 12 x 13 / 27 = 65.8. The second loop runs past the end, and the key must stop
    // exactly on 72.
    const int expectedBlocks = static_cast<int>(std::ceil(0.06 * 44100.0 * 0.01));
    for (int b = 0; b < expectedBlocks / 2; ++b)
        rig.Process();
    const float halfway = rig.module->currentKey;
    EXPECT_GT(halfway, 64.0f);
    EXPECT_LT(halfway, 68.0f);
    for (int b = 0; b < expectedBlocks; ++b)
        rig.Process();
    EXPECT_FLOAT_EQ(rig.module->currentKey, 72.0f);
}

// A filter with its audio input connected and a way to measure its gain at one frequency. Words
// that are not set explicitly hold 1, not 0.
struct FilterRig : ModuleRig<FilterState>
{
    FilterRig(int mode, int core, int16_t cutoff) : ModuleRig(FiltOperations())
    {
        std::vector<int16_t> block(18, 1);
        block[3] = 8;
        block[7] = cutoff;
        block[8] = 0;
        block[11] = static_cast<int16_t>(mode);
        block[17] = static_cast<int16_t>(core);
        Load(block);
        Init();
        // Nothing is connected after the filter, so the rig acquires the output port itself before
        // Gain reads its buffer.
        module->output.Acquire();
        Connect(0, &input.port);
    }
    // RMS gain of a sine of frequency hz after the filter has settled.
    double Gain(double hz)
    {
        // The sine's phase runs on across blocks through b * 32 + i. The first 200 blocks, about
        // 145 ms, are processed but not summed, so the start-up transient stays out of the result.
        double in = 0.0, out = 0.0;
        for (int b = 0; b < 400; ++b)
        {
            float* samples = input.port.Buffer();
            for (int i = 0; i < 32; ++i)
                samples[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * (b * 32 + i) / 44100.0));
            Process();
            if (b < 200)
                continue;
            for (int i = 0; i < 32; ++i)
            {
                in += samples[i] * samples[i];
                out += module->output.Buffer()[i] * module->output.Buffer()[i];
            }
        }
        return std::sqrt(out / in);
    }
    SourcePort input{&pool};
};

// 8000 Hz lies about 3.3 octaves above the cutoff, where 24 dB per octave gives nearly 80 dB of
// loss; the limit of 0.01 asks for 40 dB. The two frequencies use separate rigs, so no filter
// state carries over.
TEST(Filter, LadderPassesLowAndCutsHighFrequencies)
{
    FilterRig lowPass(1, 2, 8192); // 24 dB at 814 Hz
    EXPECT_NEAR(lowPass.params.As<FilterParameters>().cutoff, 814.0f, 0.01f);
    EXPECT_GT(FilterRig(1, 2, 8192).Gain(100.0), 0.8);
    EXPECT_LT(lowPass.Gain(8000.0), 0.01);
}

TEST(Filter, HighPassCoreRemovesLowFrequencies)
{
    FilterRig highPass(6, 0, 16384); // 2914 Hz
    EXPECT_LT(highPass.Gain(50.0), 0.1);
    EXPECT_GT(FilterRig(6, 0, 16384).Gain(15000.0), 0.15);
}

TEST(Filter, SettingInputGainReportsItsStoredValue)
{
    FilterRig rig(1, 2, 8192);
    std::vector<int16_t> block(18, 16384);
    block[3] = 8;
    block[11] = 1;
    block[17] = 2;
    rig.Load(block);
    // Both start values differ from the expected ones, so a call that wrote nothing would fail.
    float display = 0.0f;
    int unit = -1;
    rig.ops.setParameter(0, 13, &display, &unit, &rig.params, &rig.context);
    EXPECT_NEAR(display, -84.29f, 0.01f);
    EXPECT_EQ(unit, 0);
}

TEST(MixerAndFade, LevelsAndFadeTimes)
{
    EXPECT_FLOAT_EQ(MixerLevelGain(1.0f), 10.0f);
    // Half the range gives 0.95, not half of 10: the level curve is far from linear in gain.
    EXPECT_NEAR(MixerLevelGain(0.5f), 0.95f, 1e-5f);
    ModuleRig<ModulationFadeState> fade(MdFdOperations());
    std::vector<int16_t> block(12, 0);
    block[7] = 8192;
    fade.Load(block);
    // Load alone fills these times, without Init. Word 7 is the one non-zero word, and the fade-in
    // comes out twice as long as the delay.
    EXPECT_NEAR(fade.params.As<ModulationFadeParameters>().delayMs, 249.0f, 0.5f);
    EXPECT_NEAR(fade.params.As<ModulationFadeParameters>().fadeInMs, 498.0f, 0.5f);
}

} // namespace
} // namespace corrinv
