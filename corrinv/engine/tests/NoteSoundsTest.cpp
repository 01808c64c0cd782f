/*
 * Plays notes into a whole kernel and checks what sounds and which voices play it. Before each
 * test the fixture loads a voice patch, posts the default module blocks, sets the voice settings
 * and starts program 0. A test then sends notes, renders blocks of 32 samples and looks at the
 * render target, at the voices' notes and states, or at the gate of a voice's key trigger. Where a
 * check stands relative to a render matters: a new gate is looked for before the next block, and
 * silence only after many.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DefaultVoiceBlocks.h"
#include "SignalAnalysis.h"
#include "TestKernel.h"
#include "engine/KernelMessage.h"
#include "engine/KeyTriggerModule.h"
#include "engine/ModulePools.h"
#include "engine/PatchInstanceTable.h"

namespace corrinv
{
namespace
{

using test::Peak;

using test::DefaultVoiceBlocks;
using test::RecordingKernel;
using test::VoiceBlock;
using test::Words;

class NoteSounds : public testing::Test
{
protected:
    void SetUp() override
    {
        test::LoadVoicePatch(kernel, 1);
        for (const VoiceBlock& block : DefaultVoiceBlocks())
            kernel.PostMessage(KernelMessage::MakeModuleBlock(1, block.instance, block.words.data(),
                                                              static_cast<int>(block.words.size())));
        SetVoiceSettings(0, 1, 32, false);
        kernel.RenderBlock();
        // The first word is 0x122: 0x22 in the low byte and 1 in the high byte. Both checks below
        // are fatal, so a program that does not start keeps the test body from running.
        const uint16_t start[2] = {0x22 | (1 << 8), 0};
        ASSERT_EQ(kernel.ExecuteCommands(start, 2), 0);
        ASSERT_TRUE(kernel.ProgramAt(0)->Started());
    }

    void SetVoiceSettings(int mode, int unison, int polyphony, bool legato)
    {
        // Words 3, 8, 15 and 17 of the 24 carry mode, legato, unison and polyphony. The block is
        // executed at once rather than posted, so a test can send a note straight after this call
        // without rendering first.
        const std::vector<int16_t> head = Words(24, {{3, mode}, {8, legato ? 1 : 0}, {15, unison}, {17, polyphony}});
        const KernelMessage block = KernelMessage::MakeModuleBlock(1, kPgHdInstance, head.data(), 24);
        kernel.ExecuteCommands(block.words, block.wordCount);
    }

    // The part's mono sum: the left render target the voices' amplifiers add into.
    std::vector<float> Render(int blocks)
    {
        std::vector<float> samples;
        for (int b = 0; b < blocks; ++b)
        {
            float left[32] = {}, right[32] = {};
            float* outputs[2] = {left, right};
            // Process needs two output buffers, but the samples are taken from render target 0
            // instead. The target is copied after each block, so 64 blocks give 64 x 32 = 2048
            // samples.
            kernel.Process(nullptr, 0, 2, outputs, 32);
            const float* target = kernel.GetRenderTargets()[0];
            samples.insert(samples.end(), target, target + 32);
        }
        return samples;
    }

    void NoteOn(int key) { kernel.HandleNote(0x90, key, 100); }
    void NoteOff(int key) { kernel.HandleNote(0x80, key, 0); }

    RecordingKernel kernel;
};

TEST_F(NoteSounds, Note60SoundsMiddleCAndNote72AnOctaveAbove)
{
    // Before the first note the target has to be exactly zero, not merely quiet.
    EXPECT_EQ(Peak(Render(8)), 0.0);
    NoteOn(60);
    Render(40);
    const std::vector<float> c4 = Render(64);
    ASSERT_GT(Peak(c4), 1e-3);
    // Middle C has a period of about 44100 / 262 = 168 samples, so lags from 120 to 220 hold one
    // period but not the double one at 336. For note 72 the period is near 84, hence 60 to 110
    // below.
    const double period60 = test::AutocorrelationPeriod(c4, 120, 220);
    EXPECT_NEAR(44100.0 / period60, 262.0, 3.0);
    NoteOff(60);
    // 200 blocks are 6400 samples, about 0.15 s at 44100, so that note 60 has faded before the
    // period of note 72 is measured.
    Render(200);
    NoteOn(72);
    Render(40);
    const std::vector<float> c5 = Render(64);
    const double period72 = test::AutocorrelationPeriod(c5, 60, 110);
    EXPECT_NEAR(period60 / period72, 2.0, 0.04);
}

TEST_F(NoteSounds, ReleaseEndsInExactSilenceAndFreesTheVoice)
{
    NoteOn(60);
    Render(50);
    NoteOff(60);
    // 400 blocks are 12800 samples, about 0.29 s. After that three things must agree: the target
    // is exactly zero, voice 0 has no owner, and the allocator lists no released voice.
    Render(400);
    EXPECT_EQ(Peak(Render(8)), 0.0);
    EXPECT_EQ(kernel.VoiceAt(0).Owner(), Voice::kFreeOwner);
    EXPECT_EQ(kernel.ProgramAt(0)->Allocator().Released().Count(), 0);
}

TEST_F(NoteSounds, ThirtyTwoVoicesFillTheOscillatorPoolAndA33rdNoteTakesOneOver)
{
    // The count before the notes is the baseline. Each voice takes two oscillators, so 32 voices
    // take 64, which is the whole of pool 0.
    const int freeOscillators = kernel.Pools().Pool(0)->FreeCount();
    for (int key = 40; key < 72; ++key)
        NoteOn(key);
    Render(2);
    EXPECT_EQ(freeOscillators - kernel.Pools().Pool(0)->FreeCount(), 64);
    NoteOn(90);
    Render(2);
    // The number in use stays at 64: note 90 has to play on a voice that already has its
    // oscillators, as the pool has none left for another.
    EXPECT_EQ(freeOscillators - kernel.Pools().Pool(0)->FreeCount(), 64);
    int sounding90 = 0, sounding40 = 0;
    for (int v = 0; v < kVoiceCount; ++v)
    {
        sounding90 += kernel.VoiceAt(v).Note() == 90 ? 1 : 0;
        sounding40 += kernel.VoiceAt(v).Note() == 40 ? 1 : 0;
    }
    EXPECT_EQ(sounding90, 1);
    EXPECT_EQ(sounding40, 0); // the oldest held note gave its voice
    EXPECT_GT(Peak(Render(8)), 0.0);
}

// Notes of the part's voices that are sounding (state 1), by voice order.
std::vector<int> SoundingNotes(RecordingKernel& kernel)
{
    std::vector<int> notes;
    for (int v = 0; v < kVoiceCount; ++v)
        if (kernel.VoiceAt(v).Owner() == 0 && kernel.VoiceAt(v).GetState() == Voice::kSounding)
            notes.push_back(kernel.VoiceAt(v).Note());
    return notes;
}

int GateOf(Voice& voice)
{
    // The cast is unchecked, so the voice's object 0 has to be its key trigger. The tests see 1
    // right after a new gate, 2 once blocks have been rendered, 3 after the release, and -1 would
    // mean that the voice has no object 0.
    auto* trigger = static_cast<KeyTriggerModule*>(voice.Object(0));
    return trigger != nullptr ? trigger->output.Gate() : -1;
}

using PlayModes = NoteSounds;
using Notes = std::vector<int>;

TEST_F(PlayModes, Mode0NinthNoteTakesTheOldestReleasedVoiceElseTheOldestHeld)
{
    // With a polyphony of 8, notes 60 to 67 fill voices 0 to 7. Note 70 takes voice 0, whose key
    // 60 was released; when 71 arrives nothing is released, so it takes voice 1 from 61, the
    // oldest note still held.
    SetVoiceSettings(0, 1, 8, false);
    for (int key = 60; key < 68; ++key)
        NoteOn(key);
    Render(2);
    NoteOff(60);
    Render(2);
    NoteOn(70);
    Render(2);
    EXPECT_EQ(kernel.VoiceAt(0).Note(), 70);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{70, 61, 62, 63, 64, 65, 66, 67}));
    NoteOn(71);
    Render(2);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{70, 71, 62, 63, 64, 65, 66, 67}));
}

TEST_F(PlayModes, Mode1UnisonTwoTakesAndTakesOverPairs)
{
    // Polyphony counts voices, not notes: at unison 2 a limit of 4 is full after two notes. Note
    // 64 then replaces both voices of note 60, never one voice from each pair.
    SetVoiceSettings(1, 2, 4, false);
    NoteOn(60);
    NoteOn(62);
    Render(2);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{60, 60, 62, 62}));
    NoteOn(64);
    Render(2);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{64, 64, 62, 62}));
}

TEST_F(PlayModes, Mode6LastNoteRegatesAndFallsBackWithoutAGate)
{
    SetVoiceSettings(6, 1, 1, false);
    NoteOn(60);
    Render(2);
    NoteOn(64);
    // The gate is read before the next block, while it is still 1. When 64 is released the voice
    // returns to the held key 60 with the gate still at 2, so the envelope is not asked to start
    // again.
    EXPECT_EQ(GateOf(kernel.VoiceAt(0)), 1);
    Render(2);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{64}));
    NoteOff(64);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{60}));
    EXPECT_EQ(GateOf(kernel.VoiceAt(0)), 2);
    Render(2);
    NoteOff(60);
    EXPECT_EQ(kernel.VoiceAt(0).GetState(), Voice::kReleasing);
    EXPECT_EQ(GateOf(kernel.VoiceAt(0)), 3);
}

TEST_F(PlayModes, SingleVoicePriorities)
{
    // Each case presses keys in order, then releases the sounding one and expects the best of
    // those still held. In the last case mode 4 plays 55, the lowest of 60, 64 and 55, and falls
    // back to 60 rather than to 64, which was pressed later.
    const struct
    {
        int mode;
        std::vector<int> press;
        int sounding;
        int release;
        int fallback;
    } cases[] = {
        {5, {64, 60}, 64, 64, 60}, // high note: a lower key does not sound
        {4, {60, 64}, 60, 60, 64}, // low note
        {4, {60, 64, 55}, 55, 55, 60},
    };
    for (const auto& c : cases)
    {
        SetVoiceSettings(c.mode, 1, 1, false);
        for (int key : c.press)
        {
            NoteOn(key);
            Render(1);
        }
        EXPECT_EQ(SoundingNotes(kernel), (Notes{c.sounding})) << c.mode;
        NoteOff(c.release);
        EXPECT_EQ(SoundingNotes(kernel), (Notes{c.fallback})) << c.mode;
        // All cases share one kernel, so every key is let go and the voice given 400 blocks to end
        // before the next mode is set. The key in c.release gets a second note-off here.
        for (int key : c.press)
            NoteOff(key);
        Render(400);
    }
}

TEST_F(PlayModes, LegatoMovesTheVoiceWithoutANewGate)
{
    SetVoiceSettings(6, 1, 1, true);
    NoteOn(60);
    Render(2);
    // Without legato the same step in mode 6 gives gate 1. Here the voice changes from 60 to 67
    // and the gate stays at 2.
    NoteOn(67);
    EXPECT_EQ(SoundingNotes(kernel), (Notes{67}));
    EXPECT_EQ(GateOf(kernel.VoiceAt(0)), 2);
}

} // namespace
} // namespace corrinv
