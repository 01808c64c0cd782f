/*
 * Checks how commands made of 16-bit words are built, interpreted and queued. KernelMessage builds
 * the words, ExecuteCommands walks a sequence and answers -1 when it meets an opcode or length it
 * cannot accept, and PostMessage puts messages into a ring that RenderBlock empties.
 * RecordingKernel logs the values of executed numbered messages, so the ring tests can compare
 * order and completeness with Range. Which thread renders matters there, because it decides who
 * drains a full ring.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "TestKernel.h"

namespace corrinv
{
namespace
{

using test::NumberedMessage;
using test::RecordingKernel;

// Both ends are included: Range(1, 3) gives 1, 2, 3.
std::vector<uint16_t> Range(int first, int last)
{
    std::vector<uint16_t> values;
    for (int v = first; v <= last; ++v)
        values.push_back(static_cast<uint16_t>(v));
    return values;
}

TEST(KernelMessage, ConstructorWords)
{
    const KernelMessage parameter = KernelMessage::MakeModuleParameter(2, 24, 7, -3, 65538);
    EXPECT_EQ(parameter.kind, KernelMessage::kModuleParameter);
    // The low byte of the first word is the opcode and the high byte the program. Instance 24
    // travels as type 41, -3 as 0xFFFD, and 65538 = 0x10002 is split low word first into 2 and 1.
    EXPECT_EQ(std::vector<uint16_t>(parameter.words, parameter.words + parameter.wordCount),
              (std::vector<uint16_t>{0x020C, 1 | (41 << 8), 0 | (7 << 8), 0xFFFD, 2, 1}));
    const int16_t params[3] = {5, 6, 7};
    const KernelMessage block = KernelMessage::MakeModuleBlock(1, 25, params, 3);
    // The 7 in the high byte of the third word is the length of the whole message: four leading
    // words plus three parameters.
    EXPECT_EQ(std::vector<uint16_t>(block.words, block.words + block.wordCount),
              (std::vector<uint16_t>{0x0116, 1 | (42 << 8), 0 | (7 << 8), 1, 5, 6, 7}));
    const KernelMessage off = KernelMessage::MakeAllNotesOff(3);
    // 0xB3 is a MIDI control change on the fourth channel, and 123 is the controller for all notes
    // off.
    EXPECT_EQ(off.words[0], 0x12 | (0xB3 << 8));
    EXPECT_EQ(off.words[1], 123);
    const KernelMessage amount = KernelMessage::MakeConnectionAmount(1, 5, 0x2000);
    EXPECT_EQ(std::vector<uint16_t>(amount.words, amount.words + amount.wordCount),
              (std::vector<uint16_t>{0x010D, 5 << 8, 0x2000}));
    const KernelMessage remove = KernelMessage::MakeRemoveConnection(2, 9);
    EXPECT_EQ(remove.words[0], 0x0210);
    EXPECT_EQ(remove.words[1], 9 << 8);
}

TEST(KernelCommands, OpcodeTable)
{
    RecordingKernel kernel;
    test::LoadVoicePatch(kernel, 1);
    kernel.RenderBlock();
    const int accepted[] = {0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x14, 0x15, 0x16,
                            0x18, 0x19, 0x1A, 0x1B, 0x20, 0x22, 0x23, 0x24, 0x28, 0x29};
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        // Enough zero operands for every opcode; P = 3 names a program without connections.
        uint16_t words[16] = {static_cast<uint16_t>(opcode | (3 << 8))};
        // Four is the length of a block without parameters; a zero length would not even cover the
        // leading words.
        if (opcode == 0x16)
            words[2] = 4 << 8;
        const bool inTable = std::find(std::begin(accepted), std::end(accepted), opcode) != std::end(accepted);
        const int status = kernel.ExecuteCommands(words, 16);
        // A listed opcode with few operands is followed by zero words, and opcode 0 is outside the
        // table. A -1 there would say nothing about the listed opcode, so its status is not
        // compared.
        if (!inTable)
        {
            EXPECT_EQ(status, -1) << opcode;
        }
    }
    const uint16_t bad[2] = {0x13, 0};
    EXPECT_EQ(kernel.ExecuteCommands(bad, 2), -1);
    // The loop addressed program 3, so connection 5 of the patch in program 1 is still there to be
    // changed.
    const uint16_t amount[3] = {0x0D | (1 << 8), 5 << 8, 0x2000};
    EXPECT_EQ(kernel.ExecuteCommands(amount, 3), 0);
    EXPECT_EQ(kernel.ProgramAt(0)->Manager().ConnectionAt(5)->amount, 0x2000);
    const uint16_t amount2[3] = {0x0E | (1 << 8), 5 << 8, 0x0123};
    EXPECT_EQ(kernel.ExecuteCommands(amount2, 3), 0);
    EXPECT_EQ(kernel.ProgramAt(0)->Manager().ConnectionAt(5)->amount2, 0x0123);
}

TEST(KernelCommands, OpcodeOutsideTheTableStopsTheRest)
{
    RecordingKernel kernel;
    // The second command would enable program 1 if the walk went on after the unknown opcode.
    const uint16_t words[4] = {0x21, 0, 0x15 | (1 << 8), 0};
    EXPECT_EQ(kernel.ExecuteCommands(words, 4), -1);
    EXPECT_FALSE(kernel.ProgramAt(0)->Enabled());
}

TEST(KernelCommands, EnableDisablePitchBendAndPressure)
{
    RecordingKernel kernel;
    // Programs count from 1 in the first two commands, so P = 2 reaches ProgramAt(1). Bend data 0
    // is the lowest position, -1, and pressure 127 the highest, 1.
    const uint16_t words[] = {0x15 | (2 << 8), 0, 0x24 | (2 << 8), 0, 0x29 | (1 << 8), 0xFF | (127 << 8)};
    EXPECT_EQ(kernel.ExecuteCommands(words, 6), 0);
    EXPECT_TRUE(kernel.ProgramAt(1)->Enabled());
    EXPECT_FLOAT_EQ(kernel.ProgramAt(1)->PitchBend(), -1.0f);
    EXPECT_FLOAT_EQ(kernel.ProgramAt(1)->ChannelPressure(), 1.0f); // 0x29 takes P 0-based
    const uint16_t disable[] = {0x14 | (2 << 8), 0};
    kernel.ExecuteCommands(disable, 2);
    EXPECT_FALSE(kernel.ProgramAt(1)->Enabled());
}

TEST(KernelCommands, SequencerBlockTravelsWithLength165AndOddBlocksArePadded)
{
    RecordingKernel kernel;
    std::vector<uint16_t> words;
    std::vector<int16_t> sequencer(417, 3);
    const KernelMessage block = KernelMessage::MakeModuleBlock(1, 24, sequencer.data(), 417);
    // The message has 4 + 417 = 421 words, which does not fit the length byte; its low eight bits
    // are 421 - 256 = 165.
    EXPECT_EQ(block.words[2] >> 8, 165);
    words.insert(words.end(), block.words, block.words + block.wordCount);
    words.push_back(0); // 419 words after the first two: one filler
    const int16_t three[3] = {1, 2, 3};
    const KernelMessage odd = KernelMessage::MakeModuleBlock(2, 25, three, 3);
    words.insert(words.end(), odd.words, odd.words + odd.wordCount);
    // Seven words, five of them after the first two, so this block needs a filler as well.
    words.push_back(0);
    // This command runs only if both blocks and their fillers were stepped over exactly; one word
    // off and it would be read as something else.
    words.push_back(0x15 | (1 << 8));
    words.push_back(0);
    EXPECT_EQ(kernel.ExecuteCommands(words.data(), static_cast<int>(words.size())), 0);
    EXPECT_TRUE(kernel.ProgramAt(0)->Enabled());
    EXPECT_EQ(kernel.ProgramAt(0)->State(24)->part, 1);
    EXPECT_EQ(kernel.ProgramAt(1)->State(25)->type, 42);
}

TEST(KernelCommands, OperandsRunningPastTheCountStopWithMinusOne)
{
    RecordingKernel kernel;
    const KernelMessage parameter = NumberedMessage(9);
    EXPECT_EQ(kernel.ExecuteCommands(parameter.words, 5), -1);
    // The truncated command must have no effect, not even a partial one.
    EXPECT_TRUE(kernel.values.empty());
    std::vector<int16_t> params(10, 1);
    const KernelMessage block = KernelMessage::MakeModuleBlock(1, 23, params.data(), 10);
    EXPECT_EQ(kernel.ExecuteCommands(block.words, block.wordCount - 1), -1);
    // Ten parameters make 14 words, 12 after the first two, so no filler is needed.
    EXPECT_EQ(kernel.ExecuteCommands(block.words, block.wordCount), 0);
    // All four words are present; the length of 2, shorter than the four leading words, is what
    // gets this rejected.
    const uint16_t shortLength[4] = {0x0116, 1 | (8 << 8), 0 | (2 << 8), 1};
    EXPECT_EQ(kernel.ExecuteCommands(shortLength, 4), -1);
}

// Any word sequence is interpreted without reading outside it (checked under ASan).
TEST(KernelCommands, RandomWordSequencesAreHandledSafely)
{
    RecordingKernel kernel;
    test::LoadVoicePatch(kernel, 1);
    const uint16_t start[2] = {0x22 | (1 << 8), 0};
    kernel.ExecuteCommands(start, 2);
    kernel.RenderBlock();
    // A fixed seed makes a failing sequence repeatable.
    std::mt19937 random(99);
    const uint16_t opcodes[] = {0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x14, 0x15, 0x16,
                                0x18, 0x19, 0x1A, 0x1B, 0x20, 0x22, 0x23, 0x24, 0x28, 0x29};
    for (int round = 0; round < 3000; ++round)
    {
        const int count = 1 + static_cast<int>(random() % 24);
        // The vector is sized to exactly the count passed on, so a read past the last word leaves
        // the allocation and ASan reports it.
        std::vector<uint16_t> words(static_cast<size_t>(count));
        for (uint16_t& word : words)
            word = static_cast<uint16_t>(random());
        // Three rounds in four start with a listed opcode and a P from 0 to 5, so that the walk
        // gets past the first word and works on random operands.
        if (random() % 4 != 0)
        {
            const int part = static_cast<int>(random() % 6);
            words[0] = static_cast<uint16_t>(opcodes[random() % std::size(opcodes)] | (part << 8));
        }
        kernel.ExecuteCommands(words.data(), count);
        if (round % 50 == 0)
            kernel.RenderBlock();
    }
    kernel.RenderBlock();
    SUCCEED();
}

TEST(KernelRing, ThreeHundredPostsRunInOrderSomeWhilePosting)
{
    RecordingKernel kernel;
    for (int i = 1; i <= 300; ++i)
        kernel.PostMessage(NumberedMessage(i));
    // The ring holds 255 messages. From post 256 on, each post runs the oldest one to make room,
    // so 300 posts run 300 - 255 = 45 and leave the rest for RenderBlock.
    EXPECT_EQ(kernel.values, Range(1, 45));
    EXPECT_EQ(kernel.PendingMessageCount(), 255);
    kernel.RenderBlock();
    EXPECT_EQ(kernel.values, Range(1, 300));
}

TEST(KernelRing, FullRingOnTheRenderingThreadRunsTheOldestAtOnce)
{
    RecordingKernel kernel;
    kernel.RenderBlock(); // this thread now renders: a full ring is drained here only
    for (int i = 1; i <= 255; ++i)
        kernel.PostMessage(NumberedMessage(i));
    kernel.PostMessage(NumberedMessage(256));
    EXPECT_EQ(kernel.values, Range(1, 1));
    kernel.RenderBlock();
    EXPECT_EQ(kernel.values, Range(1, 256));
}

TEST(KernelRing, PostsInterleavedWithRendersArriveInOrder)
{
    RecordingKernel kernel;
    for (int i = 1; i <= 300; ++i)
    {
        kernel.PostMessage(NumberedMessage(i));
        if (i % 7 == 0)
            kernel.RenderBlock();
    }
    // The last render in the loop comes at 294, so six messages are still waiting.
    kernel.RenderBlock();
    EXPECT_EQ(kernel.values, Range(1, 300));
}

TEST(KernelRing, OnePostingThreadAndOneRenderingThreadLoseNothing)
{
    RecordingKernel kernel;
    constexpr int kMessages = 20000;
    std::atomic<bool> posted{false};
    std::thread renderer(
        [&]
        {
            for (int block = 0; block < 2000000; ++block)
            {
                kernel.RenderBlock();
                // The flag is set after the last post, and the acquire load pairs with its release
                // store. An empty ring seen after the flag therefore means that nothing more will
                // come.
                if (posted.load(std::memory_order_acquire) && kernel.PendingMessageCount() == 0)
                    break;
            }
        });
    std::thread poster(
        [&]
        {
            for (int i = 1; i <= kMessages; ++i)
                kernel.PostMessage(NumberedMessage(i & 0x7FFF));
            posted.store(true, std::memory_order_release);
        });
    poster.join();
    renderer.join();
    // Runs whatever is left should the renderer have reached its block limit first.
    kernel.RenderBlock();
    // A fatal check, since the loop below indexes up to kMessages.
    ASSERT_EQ(kernel.values.size(), static_cast<size_t>(kMessages));
    for (int i = 1; i <= kMessages; ++i)
        ASSERT_EQ(kernel.values[static_cast<size_t>(i - 1)], static_cast<uint16_t>(i & 0x7FFF)) << i;
}

} // namespace
} // namespace corrinv
