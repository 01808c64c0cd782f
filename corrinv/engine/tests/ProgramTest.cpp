/*
 * Sends raw command words to a RecordingKernel and watches what a part takes from the module and
 * buffer pools. The fixture loads the patch into part one and records the free counts before a
 * test sends its start command, so Taken reports what start, notes and edits hold at that moment.
 * Starting takes program-level objects, a note adds the voice's own, and stop has to bring the
 * counts back to zero. Commands carry the opcode in the low byte of the first word and the part
 * number above it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestKernel.h"

namespace corrinv
{
namespace
{

using test::RecordingKernel;

class PartOne : public testing::Test
{
protected:
    void SetUp() override
    {
        test::LoadVoicePatch(kernel, 1);
        kernel.RenderBlock();
        for (int n = 0; n < kModulePoolCount; ++n)
            freeBefore[n] = kernel.Pools().Pool(n)->FreeCount();
        buffersBefore = kernel.BufferPool().FreeCount();
    }
    int Taken(int pool) { return freeBefore[pool] - kernel.Pools().Pool(pool)->FreeCount(); }
    int Execute(std::vector<uint16_t> words)
    {
        return kernel.ExecuteCommands(words.data(), static_cast<int>(words.size()));
    }

    RecordingKernel kernel;
    int freeBefore[kModulePoolCount] = {};
    int buffersBefore = 0;
};

TEST_F(PartOne, ConnectionListArrivesWithFansCounted)
{
    const CorrinVProgram& program = *kernel.ProgramAt(0);
    ASSERT_EQ(program.Manager().Count(), 45);
    const std::vector<Connection> patch = test::VoicePatch();
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(program.Manager().ConnectionAt(i)->key, patch[static_cast<size_t>(i)].key);
    CorrinVProgram& mutableProgram = *kernel.ProgramAt(0);
    // fanIn counts the connections that end at an instance and fanOut those that leave it;
    // instance 8 feeds nothing in this patch, so its count stays 0.
    EXPECT_EQ(mutableProgram.State(2)->fanIn, 9);
    EXPECT_EQ(mutableProgram.State(26)->fanOut, 6);
    EXPECT_EQ(mutableProgram.State(31)->fanIn, 3);
    EXPECT_EQ(mutableProgram.State(22)->fanOut, 1);
    EXPECT_EQ(mutableProgram.State(8)->fanOut, 0);
}

TEST_F(PartOne, StartTakesProgramLevelObjectsAndStopReturnsThem)
{
    ASSERT_EQ(Execute({0x22 | (1 << 8), 0}), 0);
    ASSERT_TRUE(kernel.ProgramAt(0)->Started());
    EXPECT_TRUE(kernel.ProgramAt(0)->Enabled());
    EXPECT_EQ(Taken(1), 5); // three KTrg, two MdFd
    EXPECT_EQ(Taken(3), 4); // Lfo, Sequ, Nbrx, ANos
    EXPECT_EQ(Taken(0), 0);
    EXPECT_EQ(kernel.ProgramAt(0)->State(20)->runGroup, 1);
    EXPECT_EQ(kernel.ProgramAt(0)->State(23)->runGroup, 0);
    kernel.HandleNote(0x90, 60, 90);
    EXPECT_EQ(Taken(0), 2); // two oscillators
    EXPECT_EQ(Taken(4), 2); // two filters
    EXPECT_EQ(Taken(5), 0); // no chorus in the patch
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 1);
    kernel.RenderBlock();
    // Stop arrives while the note still sounds, with no note-off before it, so it has to return
    // the voice's objects as well as the part's own.
    Execute({0x20 | (1 << 8), 0});
    EXPECT_FALSE(kernel.ProgramAt(0)->Started());
    for (int n = 0; n < kModulePoolCount; ++n)
        EXPECT_EQ(Taken(n), 0) << n;
    EXPECT_EQ(kernel.BufferPool().FreeCount(), buffersBefore);
}

TEST_F(PartOne, RestartKeepsTheParameterStates)
{
    // Words 3, 15 and 17 of the head block are play mode, unison voices and polyphony. They are
    // sent once, before the first start, so finding them after the second shows that stop left
    // them alone.
    std::vector<int16_t> head(24, 0);
    head[3] = 5;
    head[15] = 3;
    head[17] = 8;
    const KernelMessage block = KernelMessage::MakeModuleBlock(1, kPgHdInstance, head.data(), 24);
    kernel.ExecuteCommands(block.words, block.wordCount);
    Execute({0x22 | (1 << 8), 0});
    Execute({0x20 | (1 << 8), 0});
    Execute({0x22 | (1 << 8), 0});
    const VoiceSettings& settings = kernel.ProgramAt(0)->Settings();
    EXPECT_EQ(settings.PlayMode(), 5);
    EXPECT_EQ(settings.UnisonVoices(), 3);
    EXPECT_EQ(settings.polyphony, 8);
    EXPECT_EQ(settings.highKey, 127);
    EXPECT_EQ(kernel.ProgramAt(0)->Manager().Count(), 45);
    // Five again, not ten: the first run's objects went back before the second took its own.
    EXPECT_EQ(Taken(1), 5);
}

TEST_F(PartOne, VoiceStartOnAnExhaustedPoolGivesBackWhatItTook)
{
    Execute({0x22 | (1 << 8), 0});
    // Emptying pool 0 makes the voice start fail at its oscillators. The counts below are taken
    // after the part has started, because it already holds objects from pool 1.
    std::vector<void*> oscillators;
    while (void* object = kernel.Pools().Pool(0)->Allocate())
        oscillators.push_back(object);
    const int freeA = kernel.Pools().Pool(1)->FreeCount();
    const int freeB = kernel.Pools().Pool(2)->FreeCount();
    const int buffers = kernel.BufferPool().FreeCount();
    const uint16_t note[2] = {0x1A | (1 << 8), 60 | (100 << 8)};
    EXPECT_EQ(kernel.ExecuteCommands(note, 2), -1);
    EXPECT_EQ(kernel.Pools().Pool(1)->FreeCount(), freeA);
    EXPECT_EQ(kernel.Pools().Pool(2)->FreeCount(), freeB);
    EXPECT_EQ(kernel.BufferPool().FreeCount(), buffers);
    EXPECT_EQ(kernel.VoiceAt(0).Owner(), Voice::kFreeOwner);
    for (void* object : oscillators)
        kernel.Pools().Pool(0)->Free(object);
    // Results tell failure from no effect: -1 when a voice could not be built, 1 when one was
    // started or released, 0 when no voice was concerned, as for channel 2 or a second note-off.
    EXPECT_EQ(kernel.ExecuteCommands(note, 2), 1);
    const uint16_t wrongChannel[2] = {0x1A | (2 << 8), 61 | (100 << 8)};
    EXPECT_EQ(kernel.ExecuteCommands(wrongChannel, 2), 0);
    const uint16_t off[2] = {0x1B, 60};
    EXPECT_EQ(kernel.ExecuteCommands(off, 2), 1);
    EXPECT_EQ(kernel.ExecuteCommands(off, 2), 0);
}

// Pool 3 is drained before the start, which needs four objects from it. The part stays stopped and
// pool 1 is back at its baseline, so a half-finished start keeps nothing there.
TEST_F(PartOne, PartStartFailsCleanlyWhenAPoolIsEmpty)
{
    std::vector<void*> taken;
    while (void* object = kernel.Pools().Pool(3)->Allocate())
        taken.push_back(object);
    Execute({0x22 | (1 << 8), 0});
    EXPECT_FALSE(kernel.ProgramAt(0)->Started());
    EXPECT_EQ(kernel.Pools().Pool(1)->FreeCount(), freeBefore[1]);
    for (void* object : taken)
        kernel.Pools().Pool(3)->Free(object);
}

TEST_F(PartOne, ConnectionEditsReachRunningVoices)
{
    Execute({0x22 | (1 << 8), 0});
    kernel.HandleNote(0x90, 60, 90);
    kernel.HandleNote(0x90, 64, 90);
    const int filters = Taken(4);
    ASSERT_EQ(filters, 4);
    // Filt 0 (instance 4) is read only by connection 20 (into Filt 1); remove it.
    const Connection* connection = kernel.ProgramAt(0)->Manager().ConnectionAt(20);
    ASSERT_EQ(connection->SourceInstance(), 4);
    EXPECT_EQ(Execute({0x10 | (1 << 8), 20 << 8}), 0);
    EXPECT_EQ(kernel.ProgramAt(0)->Manager().Count(), 44);
    EXPECT_EQ(Taken(4), 2); // Filt 0 gone from both voices; Filt 1 still feeds the amplifier
    // Put it back through an add with its stored form.
    Connection back = test::MakeConnection({4, 0, 5, 0, 16384, 0});
    const KernelMessage add = KernelMessage::MakeAddConnection(1, 20, back);
    EXPECT_EQ(kernel.ExecuteCommands(add.words, add.wordCount), 0);
    EXPECT_EQ(Taken(4), 4);
    // Replace it in place with a chorus source: the chorus pool is used from then on.
    Connection chorus = test::MakeConnection({12, 0, 5, 0, 16384, 0});
    const KernelMessage replace = KernelMessage::MakeReplaceConnection(1, 20, chorus);
    EXPECT_EQ(kernel.ExecuteCommands(replace.words, replace.wordCount), 0);
    // One chorus for each of the two voices; the Filt 0 objects go back because their sole reader
    // was replaced.
    EXPECT_EQ(Taken(5), 2);
    EXPECT_EQ(Taken(4), 2);
    EXPECT_EQ(kernel.ProgramAt(0)->Manager().ConnectionAt(20)->SourceInstance(), 12);
    kernel.RenderBlock();
    EXPECT_EQ(Execute({0x10 | (1 << 8), 90 << 8}), -1);
    // The part number is 0 here, and the stop still reaches part one, whose objects must all be
    // back afterwards.
    Execute({0x20, 0});
    for (int n = 0; n < kModulePoolCount; ++n)
        EXPECT_EQ(Taken(n), 0) << n;
}

// A note-off only moves the voice to releasing; it goes idle and gives back its objects during
// rendering, without a stop command.
TEST_F(PartOne, ReleasedVoiceIsFreedAtTheEndOfItsBlock)
{
    Execute({0x22 | (1 << 8), 0});
    kernel.HandleNote(0x90, 60, 90);
    kernel.RenderBlock();
    EXPECT_EQ(kernel.VoiceAt(0).GetState(), Voice::kSounding);
    kernel.HandleNote(0x80, 60, 0);
    EXPECT_EQ(kernel.VoiceAt(0).GetState(), Voice::kReleasing);
    for (int b = 0; b < 8; ++b)
        kernel.RenderBlock(); // the shortest release ends within six blocks
    EXPECT_EQ(kernel.VoiceAt(0).GetState(), Voice::kIdle);
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 0);
    EXPECT_EQ(Taken(0), 0);
}

TEST_F(PartOne, StoredConnectionsOutsideTheDestinationPortsAreDropped)
{
    std::vector<Connection> list = test::VoicePatch();
    list.resize(3);
    KernelMessage message = KernelMessage::MakeConnectionList(2, list.data(), 3, 1, 0);
    // The message has 7 header words and 8 per connection, so this is word 7 + 8 + 5 = 20. One bad
    // port costs that entry alone; the other two load.
    message.words[7 + 8 * 1 + 5] = 9; // second entry: KbFw/Osc input 9 does not exist
    kernel.ExecuteCommands(message.words, message.wordCount);
    EXPECT_EQ(kernel.ProgramAt(1)->Manager().Count(), 2);
}

TEST_F(PartOne, ThirtyTwoVoicesThenNoMore)
{
    Execute({0x22 | (1 << 8), 0});
    for (int key = 0; key < 32; ++key)
        kernel.HandleNote(0x90, 30 + key, 90);
    EXPECT_EQ(kernel.ProgramAt(0)->VoiceCount(), 32);
    EXPECT_EQ(kernel.Pools().Pool(0)->FreeCount(), 0);
    // Key 100 is outside 30 to 61, so this is a new note, not a repeat. The pool stays empty
    // because the freed pair of oscillators is taken again at once.
    const uint16_t note[2] = {0x1A | (1 << 8), 100 | (100 << 8)};
    EXPECT_EQ(kernel.ExecuteCommands(note, 2), 1); // takes over the oldest note's voice
    EXPECT_EQ(kernel.Pools().Pool(0)->FreeCount(), 0);
    kernel.RenderBlock();
    // No block is rendered afterwards, so the voices must be given back at once rather than fade
    // out.
    kernel.AllNotesOff();
    EXPECT_EQ(Taken(0), 0);
}

} // namespace
} // namespace corrinv
