/*
 * Drives a RecordingKernel with MIDI status bytes, posted settings and raw command words, then
 * checks the rendered audio, the context values, the voices and the held commands. Settings,
 * posted messages and the end of a hold are checked after RenderBlock, because they take effect
 * there, while note and pressure handlers and ExecuteCommands are checked at once. The HeldPart
 * tests share a fixture whose SetUp loads a patch and starts part 0 before the first note.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestKernel.h"

namespace corrinv
{
namespace
{

using test::RecordingKernel;

// The output pointers refer to the arrays of this same object, so a copied Block would still point
// into the original.
struct Block
{
    float left[32];
    float right[32];
    float* outputs[2] = {left, right};
};

TEST(Kernel, FreshKernelRendersExactZeros)
{
    RecordingKernel kernel;
    kernel.SetSampleRate(44100.0);
    Block block;
    for (int n = 0; n < 4; ++n)
    {
        // Filling with 9 first means a zero can only come from Process writing it; an output left
        // untouched fails.
        std::fill(std::begin(block.left), std::end(block.left), 9.0f);
        std::fill(std::begin(block.right), std::end(block.right), 9.0f);
        kernel.Process(nullptr, 0, 2, block.outputs, 32);
        for (int i = 0; i < 32; ++i)
        {
            ASSERT_EQ(block.left[i], 0.0f);
            ASSERT_EQ(block.right[i], 0.0f);
        }
    }
}

TEST(Kernel, TestToneContinuesItsPhaseAcrossBlocks)
{
    RecordingKernel kernel;
    kernel.SetSampleRate(48000.0);
    kernel.SetTestTone(true);
    Block block;
    // The counter is shared by all kernels; find where this block starts from its first sample.
    kernel.Process(nullptr, 0, 2, block.outputs, 32);
    std::vector<float> samples(block.left, block.left + 32);
    kernel.Process(nullptr, 0, 2, block.outputs, 32);
    samples.insert(samples.end(), block.left, block.left + 32);
    // The rough 6.283 and the reciprocal rounded to float are part of the expected tone. At sample
    // 1000 the phase is about 57.6 rad, and an exact two pi would shift it by about 0.0017 rad,
    // far beyond the 1e-6 tolerance.
    const double step = 6.283 * 440.0 * static_cast<double>(1.0f / 48000.0f);
    int64_t start = -1;
    // One start index must fit all 64 samples, 32 from each call. If the phase restarted or jumped
    // between the blocks, nothing would match and start would stay -1.
    for (int64_t n = 0; n < 100000 && start < 0; ++n)
    {
        bool all = true;
        for (int i = 0; i < 64 && all; ++i)
            all =
                std::fabs(samples[static_cast<size_t>(i)] - static_cast<float>(0.2 * std::sin((n + i) * step))) < 1e-6f;
        if (all)
            start = n;
    }
    EXPECT_GE(start, 0);
    EXPECT_EQ(block.left[5], block.right[5]);
}

TEST(Kernel, PitchBendValues)
{
    RecordingKernel kernel;
    struct Case
    {
        int lsb, msb;
        float bend;
    };
    // The bend is (128 * msb + lsb) / 8192 - 1. Bytes 127 and 127 give 16383, hence 32766 / 16384
    // - 1 = 0.99988: the upper end stays just short of 1.
    const Case cases[] = {{0, 64, 0.0f}, {0, 0, -1.0f}, {127, 127, 32766.0f / 16384.0f - 1.0f}};
    for (const Case& c : cases)
    {
        kernel.HandlePitchBend(0xE0, c.lsb, c.msb);
        EXPECT_FLOAT_EQ(kernel.ProgramAt(0)->PitchBend(), c.bend);
        EXPECT_FLOAT_EQ(kernel.ProgramAt(1)->PitchBend(), c.bend);
        EXPECT_FLOAT_EQ(kernel.ProgramAt(2)->PitchBend(), 0.0f);
    }
    kernel.PostPitchBend(0.5f);
    kernel.RenderBlock();
    EXPECT_FLOAT_EQ(kernel.ProgramAt(0)->PitchBend(), 0.5f);
}

TEST(Kernel, MasterDetuneCurveAndInverse)
{
    RecordingKernel kernel;
    EXPECT_FLOAT_EQ(kernel.GetMasterDetune(), 0.75f); // before the first setting
    struct Case
    {
        float position;
        double amount;
    };
    // In decibels the points are -100 at 0, -80 at 0.05, -12 at 0.5 and +12 at 1. The last case
    // lies on the straight line between -80 and -12: 151.11111 * 0.25 - 87.55556 is about -49.8
    // dB, an amount near 0.0032.
    const Case cases[] = {{0.0f, 1e-5},
                          {0.05f, 1e-4},
                          {0.5f, std::pow(10.0, -0.6)},
                          {1.0f, std::pow(10.0, 0.6)},
                          {0.25f, std::pow(10.0, (151.11111 * 0.25 - 87.55556) * 0.05)}};
    for (const Case& c : cases)
    {
        kernel.SetMasterDetune(c.position);
        kernel.RenderBlock();
        // The tolerance scales with the amount, since the cases run from 0.00001 to almost 4.
        EXPECT_NEAR(kernel.Context().masterDetune, c.amount, c.amount * 1e-5) << c.position;
        EXPECT_NEAR(kernel.GetMasterDetune(), c.position, 1e-5) << c.position;
    }
}

TEST(Kernel, SampleRateTempoAndTuneReachTheContextAtTheNextBlock)
{
    RecordingKernel kernel;
    EXPECT_FLOAT_EQ(kernel.Context().sampleRate, 44100.0f);
    EXPECT_FLOAT_EQ(kernel.Context().samplesPerMs, 44.1f);
    kernel.SetSampleRate(48000.0);
    kernel.SetTempo(90.0f);
    kernel.SetMasterTune(442.0f);
    kernel.RenderBlock();
    EXPECT_FLOAT_EQ(kernel.Context().blockPeriod, 32.0f / 48000.0f);
    EXPECT_FLOAT_EQ(kernel.Context().samplesPerMs, 48.0f);
    EXPECT_FLOAT_EQ(kernel.Context().invDoubleSampleRate, 1.0f / 96000.0f);
    EXPECT_FLOAT_EQ(kernel.Context().tempo, 90.0f);
    EXPECT_FLOAT_EQ(kernel.GetTempo(), 90.0f);
    EXPECT_FLOAT_EQ(kernel.Context().masterTune, 442.0f);
    EXPECT_EQ(kernel.Context().messenger, &kernel);
    EXPECT_FLOAT_EQ(kernel.Context().instanceSpread[40], 0.4797f);
    EXPECT_FLOAT_EQ(kernel.Context().voiceSpread[3], 0.5458f);
}

class HeldPart : public testing::Test
{
protected:
    void SetUp() override
    {
        test::LoadVoicePatch(kernel, 1);
        // The command is only posted here, so a block must be rendered before Started() can hold.
        // If the assertion fails, gtest skips the test body.
        const uint16_t start[2] = {0x22 | (1 << 8), 0};
        kernel.PostMessage(KernelMessage(start, 1, 2));
        kernel.RenderBlock();
        ASSERT_TRUE(kernel.ProgramAt(0)->Started());
    }
    // Counts only voices in the kSounding state. A released voice drops out at once, although it
    // stays in the program's VoiceCount until its release has ended.
    int Sounding() const
    {
        int count = 0;
        for (int v = 0; v < kVoiceCount; ++v)
            count += kernel.VoiceAt(v).GetState() == Voice::kSounding ? 1 : 0;
        return count;
    }
    // Being mutable, the kernel is not const inside the const Sounding(), so VoiceAt needs no
    // const overload.
    mutable RecordingKernel kernel;
};

TEST_F(HeldPart, NoteOffsWaitUntilHoldEnds)
{
    kernel.HandleNote(0x90, 60, 100);
    kernel.HandleNote(0x90, 62, 100);
    EXPECT_EQ(Sounding(), 2);
    kernel.SetPartHold(0, 1);
    kernel.HandleNote(0x80, 60, 0);
    // A note-on with velocity 0 counts as a note-off, so it is held like the 0x80 before it and
    // the count reaches 2.
    kernel.HandleNote(0x90, 62, 0);
    EXPECT_EQ(kernel.HeldCommandCount(0), 2);
    kernel.RenderBlock();
    EXPECT_EQ(Sounding(), 2);
    // PartHold keeps reading 1 until the next RenderBlock, which ends the hold and runs both held
    // note-offs.
    kernel.SetPartHold(0, 0);
    EXPECT_EQ(kernel.PartHold(0), 1); // ends on the audio thread
    kernel.RenderBlock();
    EXPECT_EQ(kernel.PartHold(0), 0);
    EXPECT_EQ(kernel.HeldCommandCount(0), 0);
    EXPECT_EQ(Sounding(), 0);
    for (int b = 0; b < 8; ++b)
        kernel.RenderBlock(); // the releases end
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 0);
}

TEST_F(HeldPart, The128thHeldCommandForcesTheOldestOut)
{
    kernel.HandleNote(0x90, 40, 100);
    kernel.SetPartHold(0, 1);
    kernel.HandleNote(0x80, 40, 0);
    // With the note-off of key 40 this makes 1 + 126 = 127 held commands, the most a part keeps.
    // The next one pushes out the oldest, so the count stays at 127.
    for (int i = 0; i < 126; ++i)
        kernel.HandleNote(0x80, 100, 0);
    EXPECT_EQ(kernel.HeldCommandCount(0), 127);
    EXPECT_EQ(Sounding(), 1);
    kernel.HandleNote(0x80, 100, 0);
    EXPECT_EQ(kernel.HeldCommandCount(0), 127);
    EXPECT_EQ(Sounding(), 0); // the note-off of key 40 ran
}

TEST_F(HeldPart, RetriggerHoldRunsTheNewestHeldCommandBeforeANoteOn)
{
    kernel.HandleNote(0x90, 50, 100);
    kernel.SetPartHold(0, 2);
    kernel.HandleNote(0x80, 77, 0);
    kernel.HandleNote(0x80, 50, 0);
    EXPECT_EQ(kernel.HeldCommandCount(0), 2);
    // In hold mode 2 this note-on first runs the newest held command, the note-off of 50, and
    // leaves that of 77. Running the oldest instead would leave both 50 and 52 sounding.
    kernel.HandleNote(0x90, 52, 100);
    EXPECT_EQ(kernel.HeldCommandCount(0), 1);
    EXPECT_EQ(Sounding(), 1); // 50 released, 52 started
}

TEST_F(HeldPart, DisabledPartsTakeNoNotes)
{
    const uint16_t disable[2] = {0x14 | (1 << 8), 0};
    kernel.ExecuteCommands(disable, 2);
    kernel.HandleNote(0x90, 60, 100);
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(HeldPart, AllNotesOffStopsEveryVoice)
{
    kernel.HandleNote(0x90, 60, 100);
    kernel.HandleNote(0x90, 61, 100);
    kernel.AllNotesOff();
    // No block is rendered before these checks: the voices must be gone immediately, without a
    // release phase as after ordinary note-offs.
    EXPECT_EQ(Sounding(), 0);
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 0);
}

TEST_F(HeldPart, PolyPressureReachesTheVoicesOfTheKey)
{
    kernel.HandleNote(0x90, 60, 100);
    kernel.HandlePressure(0xA0, 60, 127);
    EXPECT_FLOAT_EQ(kernel.Context().polyPressure[0], 1.0f);
    // Channel pressure carries its value in the first data byte, so 64 gives 64 / 127; poly
    // pressure above has the key there and the value second.
    kernel.HandlePressure(0xD0, 64, 0);
    EXPECT_FLOAT_EQ(kernel.ProgramAt(0)->ChannelPressure(), 64.0f / 127.0f);
    kernel.HandlePressure(0xD1, 0, 0); // another channel
    EXPECT_FLOAT_EQ(kernel.ProgramAt(0)->ChannelPressure(), 64.0f / 127.0f);
}

} // namespace
} // namespace corrinv
