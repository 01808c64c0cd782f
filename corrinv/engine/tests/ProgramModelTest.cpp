/*
 * Drives a RecordingModel through its setters and program streams and checks what it stores and
 * what it sends. An edit changes the model's own words and connection lists, read back by program,
 * instance and word, while messages for the kernel collect in posted, where opcode and part are
 * compared. Stream tests turn word lists into bytes for ReadProgram. Tests that need a running
 * kernel use StartedKernel and read the kernel after a processed block.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProgramModelFixture.h"
#include "VoicePatchFixture.h"

namespace corrinv::test
{
namespace
{

constexpr int kStop = 0x20, kStart = 0x22;

// Builds the first word of a message: opcode in the low byte, part number above it, so
// Word(kStart, 1) is 0x122.
int Word(int opcode, int part)
{
    return opcode | (part << 8);
}

// A kernel and a model joined to it, taken through start-up and one 32-frame block. Terminate runs
// in the destructor body, while both members still exist.
struct StartedKernel
{
    StartedKernel()
    {
        kernel.Initialize();
        model.Initialize();
        float left[32], right[32];
        float* outputs[2] = {left, right};
        kernel.Process(nullptr, 0, 2, outputs, 32);
    }
    ~StartedKernel() { kernel.Terminate(); }
    CorrinVKernel kernel;
    // Declared after kernel because its initializer takes the kernel's address; reverse
    // destruction then removes the model before the kernel it points to.
    RecordingModel model{&kernel};
};

TEST(ProgramModelStartup, StartsPartOneEnabledAndPartTwoDisabled)
{
    StartedKernel k;
    ASSERT_NE(k.kernel.ProgramAt(0), nullptr);
    EXPECT_TRUE(k.kernel.ProgramAt(0)->Started());
    EXPECT_TRUE(k.kernel.ProgramAt(0)->Enabled());
    EXPECT_TRUE(k.kernel.ProgramAt(1)->Started());
    EXPECT_FALSE(k.kernel.ProgramAt(1)->Enabled());
}

// Holds the model's list against the kernel's and against the fixture patch, so a change that hits
// both copies alike still shows. Model programs 1 and 2 are kernel programs 0 and 1.
TEST(ProgramModelStartup, ConnectionListsEqualTheKernels)
{
    StartedKernel k;
    const std::vector<Connection> patch = VoicePatch();
    for (int prog = 1; prog <= 2; ++prog)
    {
        const ConnectionManager& kernelList = k.kernel.ProgramAt(prog - 1)->Manager();
        const ConnectionManager* modelList = k.model.Connections(prog);
        ASSERT_EQ(modelList->Count(), 45);
        ASSERT_EQ(kernelList.Count(), 45);
        for (int i = 0; i < 45; ++i)
        {
            EXPECT_EQ(modelList->ConnectionAt(i)->key, kernelList.ConnectionAt(i)->key) << i;
            EXPECT_EQ(modelList->ConnectionAt(i)->key, patch[static_cast<size_t>(i)].key) << i;
            EXPECT_EQ(modelList->ConnectionAt(i)->amount, kernelList.ConnectionAt(i)->amount) << i;
            EXPECT_EQ(modelList->ConnectionAt(i)->amount2, kernelList.ConnectionAt(i)->amount2) << i;
        }
        EXPECT_EQ(modelList->VoiceModuleCount(), 10);
        EXPECT_EQ(modelList->ProgramModuleCount(), 9);
    }
    EXPECT_EQ(k.model.Connections(3)->Count(), 0);
}

TEST(ProgramModelStartup, EffectSlotsStartEmpty)
{
    RecordingModel model;
    model.Initialize();
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(model.GetEffectType(slot), 0);
    EXPECT_EQ(model.GetModuleParameter(1, 8, 3), 1);    // the amplifier's default variant
    EXPECT_EQ(model.GetModuleParameter(3, 2, 8), 8000); // empty oscillator in program 3
}

// Writes a program, reads it into a second model and writes it again; equal bytes cover each word
// the writer emits without naming them. The edits first move programs 0, 1 and 2 away from their
// start-up state.
TEST(ProgramStream, RoundTripGivesIdenticalBytesForEveryProgram)
{
    RecordingModel source;
    source.Initialize();
    source.SetModuleParameter(1, 24, 300, 77);
    source.AddConnection(2, 23, 0, 0, 12, 1, 1000, 5, 0);
    source.SetEffectType(1, 4);
    for (int prog = 0; prog <= 4; ++prog)
    {
        const std::vector<uint8_t> bytes = Written(source, prog);
        RecordingModel target;
        target.Reset(CorrinKernelProgram::kVariant);
        ByteInputStream in(bytes);
        EXPECT_EQ(target.ReadProgram(prog, in), 0);
        EXPECT_EQ(Written(target, prog), bytes) << "program " << prog;
    }
}

TEST(ProgramStream, UnbuiltBlocksAreLeftOutAndTheConnectionBlockStays)
{
    RecordingModel model;
    model.Initialize();
    const size_t full = Written(model, 3).size();
    // Writing -1 to word 3 marks instance 23 as not built, so the writer leaves out its 19 words,
    // which is 38 bytes.
    model.SetModuleParameter(3, 23, 3, -1);
    const std::vector<uint8_t> bytes = Written(model, 3);
    EXPECT_EQ(full - bytes.size(), 2u * 19);
    // The empty list still travels: header words only, after instance 27.
    const size_t offset = 2u * (ProgramBlockOffset(28) - 19);
    // ProgramBlockOffset counts words with instance 23 present, so its 19 are subtracted and the
    // result doubled into bytes. The length word is 3 because it counts the header too.
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset) + 6),
        Bytes({0x0101, 0x3200, 3}));
}

// A Lfo block (instance 23) of program 1 with word 7 = value, carrying length words.
std::vector<int> LfoBlock(int length, int value)
{
    std::vector<int> words(static_cast<size_t>(length), 0);
    words[0] = 0x0201;
    words[1] = 8 * 256;
    words[2] = length;
    words[3] = 8;
    if (length > 7)
        words[7] = value;
    return words;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ProgramStream, ReadSkipsUnknownAndForeignBlocksAndHandlesLengths)
{
    struct Case
    {
        const char* name;
        std::vector<int> words;
        // Expected words 7 and 18 of instance 23, and the return value. Word 18 tells whether the
        // end of the instance was written: 0 if so, the preset 99 if not.
        int lfo7, lfo18, result;
    };
    const std::vector<int> unknown = {0x0201, 63 * 256, 5, 1, 2};
    const std::vector<int> topBlock = {0x01FF, 48 * 256, 4, 9};
    // 22 words, three more than the instance holds. The block joined behind it is found only if
    // the reader advances by the declared length, not by 19.
    std::vector<int> longer = LfoBlock(22, 321);
    std::vector<int> shorter = LfoBlock(8, 55);
    const std::vector<Case> cases = {
        {"unknown block skipped", Join({unknown, LfoBlock(19, 11)}), 11, 0, 0},
        {"top-level block skipped", Join({topBlock, LfoBlock(19, 12)}), 12, 0, 0},
        {"longer block", Join({longer, LfoBlock(19, 13)}), 13, 0, 0},
        {"shorter block keeps the rest", shorter, 55, 99, 0},
        {"second copy wins", Join({LfoBlock(19, 1), LfoBlock(19, 2)}), 2, 0, 0},
        {"truncated block", {0x0201, 8 * 256, 19, 8, 0, 0, 0}, 0, 99, -2},
        {"header cut short", {0x0201, 8 * 256}, 0, 99, -2},
    };
    for (const Case& c : cases)
    {
        RecordingModel model;
        model.Initialize();
        model.SetModuleParameter(1, 23, 18, 99);
        model.posted.clear();
        ByteInputStream in(Bytes(c.words));
        EXPECT_EQ(model.ReadProgram(1, in), c.result) << c.name;
        EXPECT_EQ(model.GetModuleParameter(1, 23, 7), c.lfo7) << c.name;
        EXPECT_EQ(model.GetModuleParameter(1, 23, 18), c.lfo18) << c.name;
        EXPECT_EQ(model.GetModuleParameter(1, 23, 2), 19) << c.name;
        ASSERT_FALSE(model.posted.empty());
        EXPECT_EQ(model.posted.front()[0], Word(kStop, 1)) << c.name;
        // A failed read must not end with a start message, or the part would be set running on a
        // partly read program.
        if (c.result == 0)
            EXPECT_EQ(model.posted.back()[0], Word(kStart, 1)) << c.name;
        else
            EXPECT_NE(model.posted.back()[0], Word(kStart, 1)) << c.name;
    }
}

// An Lfo keeps its old words past the end of a short block. This instance is instead reset to its
// empty default before the eight words are applied, so words 8 and 29 lose their start-up values.
TEST(ProgramStream, KeyFollowBlockIsRebuiltEmptyBeforeReading)
{
    RecordingModel model;
    model.Initialize();
    ByteInputStream in(Bytes({0x0200, 2 * 256, 8, 8, 0, 0, 0, 42}));
    EXPECT_EQ(model.ReadProgram(1, in), 0);
    EXPECT_EQ(model.GetModuleParameter(1, 1, 7), 42);
    EXPECT_EQ(model.GetModuleParameter(1, 1, 8), 0);     // default program had 8192
    EXPECT_EQ(model.GetModuleParameter(1, 1, 29), 4080); // empty default
}

// The length word is 8 per connection plus the 3 header words: 45 connections give 363. It comes
// from declared, not from the list's size, so the caller must keep the two in step.
std::vector<int> ConnectionBlock(const std::vector<Connection>& list, int declared)
{
    std::vector<int> words = {0x0101, 0x3200, 8 * declared + 3};
    for (const Connection& c : list)
    {
        uint16_t stored[8];
        c.Encode(stored, 0);
        words.insert(words.end(), stored, stored + 8);
    }
    return words;
}

TEST(ProgramStream, ConnectionBlocksLoadWhatIsComplete)
{
    const std::vector<Connection> patch = VoicePatch();
    // One hundred entries made by going round the 45 patch connections, so keys repeat; the
    // expected 96 shows that repeats are stored rather than merged.
    std::vector<Connection> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(patch[static_cast<size_t>(i % 45)]);
    // Ten connections take 83 words. Dropping three leaves the tenth with 5 of its 8, so nine load
    // and the read returns -1.
    std::vector<int> cut = ConnectionBlock({patch.begin(), patch.begin() + 10}, 10);
    cut.resize(cut.size() - 3);
    struct Case
    {
        const char* name;
        std::vector<int> words;
        int count, result;
    };
    const std::vector<Case> cases = {
        {"whole patch", ConnectionBlock(patch, 45), 45, 0},
        {"empty list keeps the old one", ConnectionBlock({}, 0), 45, 0},
        {"beyond 96 dropped", ConnectionBlock(many, 100), 96, 0},
        {"cut inside a connection", cut, 9, -1},
    };
    for (const Case& c : cases)
    {
        RecordingModel model;
        model.Initialize();
        ByteInputStream in(Bytes(c.words));
        EXPECT_EQ(model.ReadProgram(2, in), c.result) << c.name;
        EXPECT_EQ(model.Connections(2)->Count(), c.count) << c.name;
    }
}

TEST(ProgramModelEdits, FloatParametersAndConnectionEdits)
{
    RecordingModel model;
    model.Initialize();
    // Floats are scaled by 16384 and truncated, not rounded: 0.99999 gives 16383.8 and is stored
    // as 16383. Results beyond 16 bits clamp, as with 3.0 (49152 becomes 32767), and NaN becomes
    // 0.
    const std::vector<std::pair<float, int>> values = {{1.0f, 16384},
                                                       {-1.0f, -16384},
                                                       {0.99999f, 16383},
                                                       {3.0f, 32767},
                                                       {-3.0f, -32768},
                                                       {std::numeric_limits<float>::quiet_NaN(), 0},
                                                       {std::numeric_limits<float>::infinity(), 32767}};
    for (const auto& [value, word] : values)
    {
        model.SetModuleParameterFloat(1, 23, 9, value);
        EXPECT_EQ(model.GetModuleParameter(1, 23, 9), word) << value;
    }
    EXPECT_EQ(model.SetModuleParameter(1, 23, 19, 1), -1);
    model.posted.clear();
    // The start-up list already holds this connection with the same amount, so the add succeeds
    // without a message. The count of 44 after the removal confirms that no second copy was made.
    EXPECT_EQ(model.AddConnection(1, 0, 0, 0, 1, 0, 16384, 0, 0), 0);
    EXPECT_TRUE(model.posted.empty());
    EXPECT_EQ(model.SetConnectionAmount(1, 0, 0, 0, 1, 0, 100), 0);
    EXPECT_EQ(model.GetConnectionAmount(1, 0, 0, 0, 1, 0), 100);
    EXPECT_EQ(model.RemoveConnection(1, 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(model.Connections(1)->Count(), 44);
    EXPECT_EQ(model.Opcodes(), (std::vector<int>{Word(0x0D, 1), Word(0x10, 1)}));
    EXPECT_EQ(model.RemoveConnection(1, 0, 0, 0, 1, 0), -1);
    EXPECT_EQ(model.posted.size(), 2u);
}

// Only the side the balance moves away from is lowered: 0.25 gives level one 2 * 0.25 * 16384 =
// 8192 while level two stays at 16384, and 0.75 mirrors this.
TEST(MultiSettings, BalanceTable)
{
    struct Case
    {
        float balance;
        int level1, level2;
    };
    for (const Case& c : {Case{0.5f, 16384, 16384}, Case{0.25f, 8192, 16384}, Case{0.75f, 16384, 8192}})
    {
        RecordingModel model;
        model.Initialize();
        model.SetBalance(c.balance);
        EXPECT_EQ(model.GetModuleParameter(0, 34, 7), c.level1) << c.balance;
        EXPECT_EQ(model.GetModuleParameter(0, 34, 11), c.level2) << c.balance;
        EXPECT_FLOAT_EQ(model.GetBalance(), c.balance);
    }
}

// Mode 2 splits the keyboard: part one gets the split key and above, part two the keys below it,
// so 60 gives 60 to 127 and 0 to 59. Modes 0 and 1 give both parts the full range, even with a
// split key of 200.
TEST(MultiSettings, MultiModeKeyRangesAndPolyMode)
{
    struct Case
    {
        int splitKey, mode, polyBefore, arpeggio;
        int low1, high1, low2, high2, polyAfter;
    };
    // A split key of 0 leaves part two with 0 to -1, a range that holds no key. In the third row
    // split mode turns poly mode 0 into 3; in the last, arpeggio mode 2 without a split turns 3
    // into 0.
    const std::vector<Case> cases = {
        {60, 2, 3, 0, 60, 127, 0, 59, 3}, {0, 2, 3, 0, 0, 127, 0, -1, 3},    {60, 2, 0, 0, 60, 127, 0, 59, 3},
        {60, 1, 3, 0, 0, 127, 0, 127, 3}, {200, 0, 3, 0, 0, 127, 0, 127, 3}, {60, 0, 3, 2, 0, 127, 0, 127, 0},
    };
    for (const Case& c : cases)
    {
        RecordingModel model;
        model.Initialize();
        model.SetSplitKey(c.splitKey);
        model.SetPolyMode(c.polyBefore);
        model.SetArpeggioMode(c.arpeggio);
        model.SetMultiMode(c.mode);
        EXPECT_EQ(model.GetModuleParameter(0, 33, 15), c.low1);
        EXPECT_EQ(model.GetModuleParameter(0, 33, 16), c.high1);
        EXPECT_EQ(model.GetModuleParameter(0, 33, 25), c.low2);
        EXPECT_EQ(model.GetModuleParameter(0, 33, 26), c.high2);
        EXPECT_EQ(model.GetPolyMode(), c.polyAfter);
    }
}

TEST(MultiSettings, ArpeggioInSplitModeRunsOnPartTwoOnly)
{
    RecordingModel model;
    model.Initialize();
    model.SetMultiMode(2);
    model.SetArpeggioMode(2);
    EXPECT_EQ(model.GetPolyMode(), 3);
    EXPECT_EQ(model.GetModuleParameter(0, 40, 7), 0);
    EXPECT_EQ(model.GetModuleParameter(0, 40, 8), 1);
    EXPECT_EQ(model.GetModuleParameter(0, 40, 10), 1);
    // Leaving split mode is enough to move the arpeggio from word 8 to word 7 and poly mode from 3
    // to 0; SetArpeggioMode is not called again.
    model.SetMultiMode(0);
    EXPECT_EQ(model.GetPolyMode(), 0);
    EXPECT_EQ(model.GetModuleParameter(0, 40, 7), 1);
    EXPECT_EQ(model.GetModuleParameter(0, 40, 8), 0);
}

// Words 3, 15 and 17 take play mode, unison voices and polyphony. Mode 1 forces one voice despite
// the polyphony of 20, and mode 2 alone passes on the 5 unison voices.
TEST(MultiSettings, PlayModeTable)
{
    struct Case
    {
        int mode, word3, word15, word17;
    };
    for (const Case& c : {Case{0, 0, 1, 20}, Case{1, 7, 1, 1}, Case{2, 1, 5, 20}, Case{3, 0, 1, 20}, Case{4, 1, 1, 20}})
    {
        RecordingModel model;
        model.Initialize();
        model.SetPolyphony(20);
        model.SetPlayPriority(3);
        model.SetUnisonVoices(5);
        model.SetPolyMode(c.mode);
        for (int prog = 1; prog <= 2; ++prog)
        {
            EXPECT_EQ(model.GetModuleParameter(prog, 27, 3), c.word3) << c.mode;
            EXPECT_EQ(model.GetModuleParameter(prog, 27, 15), c.word15) << c.mode;
            EXPECT_EQ(model.GetModuleParameter(prog, 27, 17), c.word17) << c.mode;
        }
    }
}

// Wheel position 0 to 1 becomes a bend of -1 to 1. Adding 1 and scaling by 16384 turns it back
// into a word, so the centre 0.5 gives 16384 and 1.0 gives 32768.
TEST(MultiSettings, PitchWheelReachesBothParts)
{
    for (const auto& [position, word] : std::vector<std::pair<float, int>>{{0.5f, 16384}, {0.0f, 0}, {1.0f, 32768}})
    {
        StartedKernel k;
        k.model.SetPitchWheel(position);
        float left[32], right[32];
        float* outputs[2] = {left, right};
        k.kernel.Process(nullptr, 0, 2, outputs, 32);
        for (int part = 0; part < 2; ++part)
            EXPECT_EQ(static_cast<int>((k.kernel.ProgramAt(part)->PitchBend() + 1.0f) * 16384.0f), word) << position;
        EXPECT_FLOAT_EQ(k.model.GetPitchWheel(), position);
    }
}

// Instance 37 holds slot 2. From word 10 on it contains a block with its own header: type in the
// upper byte of word 11, length in word 12. Type 1 gives 24 * 256 + 2 = 6146 and length 20.
TEST(MultiSettings, EffectTypeBuildsTheHostedBlock)
{
    struct Case
    {
        int type, hostedType, length, word, value;
    };
    const std::vector<Case> cases = {
        {0, 22, 7, 7, 0}, {1, 24, 20, 8, 11468}, {2, 28, 21, 14, 14745}, {3, 29, 17, 13, 3276}, {4, 40, 30, 28, 12288}};
    for (const Case& c : cases)
    {
        RecordingModel model;
        model.Initialize();
        model.SetEffectType(2, c.type);
        EXPECT_EQ(model.GetEffectType(2), c.type);
        EXPECT_EQ(model.GetModuleParameter(0, 37, 7), c.type);
        EXPECT_EQ(model.GetModuleParameter(0, 37, 10), 0x103);
        EXPECT_EQ(model.GetModuleParameter(0, 37, 11), c.hostedType * 256 + 2);
        EXPECT_EQ(model.GetModuleParameter(0, 37, 12), c.length);
        EXPECT_EQ(static_cast<uint16_t>(model.GetModuleParameter(0, 37, 13)), 0xFFFF);
        // Word n of the hosted block sits at 10 + n, so word 8 of type 1 is read at 18. Type 0 is
        // skipped because its 7 words end at word 6.
        if (c.value != 0)
        {
            EXPECT_EQ(model.GetModuleParameter(0, 37, 10 + c.word), c.value);
        }
        EXPECT_EQ(model.posted.back()[0], Word(0x16, 0));
    }
}

TEST(KeyColours, SplitColoursAllKeysInOrder)
{
    FakeNotifier notifier;
    RecordingModel model;
    model.SetNotifier(&notifier);
    model.Initialize();
    model.SetSplitKey(60);
    model.SetMultiMode(2);
    // Exactly 128 after all the calls above means that a single pass over the keyboard was sent,
    // not one per setter.
    ASSERT_EQ(notifier.colours.size(), 128u);
    for (int key = 0; key < 128; ++key)
    {
        EXPECT_EQ(notifier.colours[static_cast<size_t>(key)].key, key);
        EXPECT_EQ(notifier.colours[static_cast<size_t>(key)].colour, key < 60 ? 1 : 6) << key;
    }
    notifier.colours.clear();
    model.SetMultiMode(0);
    ASSERT_EQ(notifier.colours.size(), 128u);
    for (const auto& c : notifier.colours)
        EXPECT_EQ(c.colour, 16);
    model.SetArpeggioMode(1);
    EXPECT_EQ(notifier.sentBytes.back(), 1);
    model.SetArpeggioMode(0);
    EXPECT_EQ(notifier.sentBytes.back(), 0);
}

TEST(KeyColours, BaseNotifierPacksIntoSendToHost)
{
    // Overrides the fake's two methods to call the NKSHostNotifier versions by qualified name, so
    // their packing runs and the result lands in messages.
    struct Base : FakeNotifier
    {
        bool SetKeyColour(int key, int colour) override { return NKSHostNotifier::SetKeyColour(key, colour); }
        bool SendByte(int value) override { return NKSHostNotifier::SendByte(value); }
    } notifier;
    EXPECT_TRUE(notifier.SendByte(0x1FE));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].opcode, 22);
    EXPECT_EQ(notifier.messages[0].payload, std::vector<uint8_t>{0xFE});
    EXPECT_TRUE(notifier.SetKeyColour(60, 300));
    // Values are cut to their low byte: 300 - 256 = 44, as 0x1FE became 0xFE above.
    EXPECT_EQ(notifier.messages[1].payload, (std::vector<uint8_t>{60, 44}));
}

} // namespace
} // namespace corrinv::test
