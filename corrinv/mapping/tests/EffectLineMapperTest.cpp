/*
 * Checks how a line-effect slot maps its table indices onto the words and modulation connections
 * of whichever effect is selected in it. A test first writes the slot's type index, which decides
 * what the slot's other indices mean, and then writes values through the table and compares the
 * model's words, connections and posted commands with expected ones. Reading goes the other way:
 * the mapper derives a value from the model, and where it answers kNoValue the table falls back on
 * the value it cached. Part 0 works on program 1 and part 1 on program 2.
 */
#include "EffectMapperRig.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{
namespace
{

using effects_test::EffectMapperRig;
using effects_test::LineSlots;

// Numbering starts at 1 because the value serves both as the step written to the type index and as
// the position in the instance list below.
enum Effect
{
    kChorus = 1,
    kDistortion,
    kEq,
    kPhaser,
    kRingMod
};

// The slot-0 instance and the type value of each effect.
int InstanceOf(int effect)
{
    // Entry 0 only fills the place before kChorus. Callers add the slot number, so the chorus is
    // instance 12 in slot 0 and 13 in slot 1, which is why the numbers lie two apart.
    static const int instances[] = {-1, 12, 14, 16, 18, 10};
    return instances[effect];
}
float TypeValueOf(int effect)
{
    // Six steps cover 0 and the five effects.
    return NormaliseStep(6, effect);
}

// (effect, slot-relative index, value set) -> (word, stored word, value read back, text of the
// value read back, name, plain)
struct EffectWordCase
{
    int effect;
    int r;
    float value;
    // The parameter number inside the effect's instance, not the value held there, which is the
    // next field.
    int word;
    int stored;
    float readBack;
    const char* text;
    const char* name;
    bool plain;
};

// Continuous values are scaled by 16384 and cut down: 0.3 gives 4915.2 and stores 4915, and
// 0.99999 stores 16383. On/off words become 1 only at full value, so 0.999 stores 0. Stepped words
// store a step number: 0.5 on the chorus type stores 2 of 0..3, which reads back as 2/3 and shows
// as "3 Stages". The phaser stages run from 2 to 6, so a stored 4 reads back as (4 - 2) / 4 = 0.5.
const EffectWordCase kEffectWordCases[] = {
    {kChorus, 48, 0.3f, 17, 4915, 4915 / 16384.0f, "30.0%", "Chorus Flanger Dry/Wet", false},
    {kChorus, 49, 0.5f, 8, 8192, 0.5f, "1750.0 ms", "Chorus Flanger Delay", true},
    {kChorus, 51, 0.25f, 12, 4096, 0.25f, "25.0%", "Chorus Flanger Feedback", false},
    {kChorus, 53, 0.5f, 9, 8192, 0.5f, "2.50 Hz", "Chorus Flanger Rate", true},
    {kChorus, 55, 1.0f, 10, 16384, 1.0f, "1.000", "Chorus Flanger Amount", false},
    {kChorus, 57, 0.75f, 13, 12288, 0.75f, "0.750", "Chorus Flanger Spread", false},
    {kChorus, 69, 0.99999f, 18, 16383, 16383 / 16384.0f, "1.000", "Chorus Flanger Output", true},
    {kChorus, 329, 1.0f, 19, 1, 1.0f, "1.000", "Chorus Flanger Bypass", true},
    {kChorus, 329, 0.999f, 19, 0, 0.0f, "0.000", "Chorus Flanger Bypass", true},
    {kChorus, 330, 1.0f, 16, 1, 1.0f, "1.000", "Chorus Flanger Sync", true},
    {kChorus, 331, 0.5f, 7, 2, 2.0f / 3.0f, "3 Stages", "Chorus Flanger Type", false},
    {kChorus, 331, 1.0f, 7, 3, 1.0f, "4 Stages", "Chorus Flanger Type", false},
    {kChorus, 331, 0.0f, 7, 0, 0.0f, "1 Stages", "Chorus Flanger Type", false},
    {kDistortion, 48, 0.5f, 14, 8192, 0.5f, "50.0%", "Distortion Dry/Wet", false},
    {kDistortion, 49, 0.75f, 8, 12288, 0.75f, "0.750", "Distortion Drive", false},
    {kDistortion, 51, 0.25f, 7, 4096, 0.25f, "0.250", "Distortion Feedback", false},
    {kDistortion, 53, 0.5f, 15, 8192, 0.5f, "0.500", "Distortion Symetry", false},
    {kDistortion, 67, 1.0f, 12, 1, 1.0f, "1.000", "Distortion Quality", false},
    {kDistortion, 69, 0.5f, 17, 8192, 0.5f, "0.500", "Distortion Output", true},
    {kDistortion, 332, 1.0f, 18, 1, 1.0f, "1.000", "Distortion Bypass", true},
    {kEq, 48, 1.0f, 21, 16384, 1.0f, "100.0%", "EQ Dry/Wet", false},
    {kEq, 49, 0.5f, 7, 8192, 0.5f, "0.500", "EQ LF shelf cutoff", true},
    {kEq, 51, 0.25f, 8, 4096, 0.25f, "0.250", "EQ LF shelf gain", true},
    {kEq, 53, 0.5f, 9, 8192, 0.5f, "0.500", "EQ Peak 1 frequency", true},
    {kEq, 55, 0.5f, 10, 8192, 0.5f, "0.500", "EQ Peak 1 gain", true},
    {kEq, 57, 0.5f, 11, 8192, 0.5f, "0.500", "EQ Peak 1 Q", true},
    {kEq, 59, 0.5f, 12, 8192, 0.5f, "0.500", "EQ Peak 2 frequency", true},
    {kEq, 61, 0.5f, 13, 8192, 0.5f, "0.500", "EQ Peak 2 gain", true},
    {kEq, 63, 0.5f, 14, 8192, 0.5f, "0.500", "EQ Peak 2 Q", true},
    {kEq, 65, 0.5f, 15, 8192, 0.5f, "0.500", "EQ HF shelf cutoff", true},
    {kEq, 67, 0.125f, 16, 2048, 0.125f, "0.125", "EQ HF shelf gain", true},
    {kEq, 69, 0.75f, 23, 12288, 0.75f, "0.750", "EQ Output", true},
    {kEq, 334, 1.0f, 24, 1, 1.0f, "1.000", "EQ bypass", true},
    {kEq, 335, 1.0f, 17, 1, 1.0f, "1.000", "EQ LF Shelf On/Off", true},
    {kEq, 336, 1.0f, 18, 1, 1.0f, "1.000", "EQ Peak 1 On/Off", true},
    {kEq, 337, 1.0f, 19, 1, 1.0f, "1.000", "EQ Peak 2 On/Off", true},
    {kEq, 338, 1.0f, 20, 1, 1.0f, "1.000", "EQ HF Shelf On/Off", true},
    {kPhaser, 48, 0.5f, 13, 8192, 0.5f, "50.0%", "Phaser Dry/Wet", false},
    {kPhaser, 49, 0.25f, 9, 4096, 0.25f, "0.250", "Phaser Sweep Start", true},
    {kPhaser, 51, 0.25f, 8, 4096, 0.25f, "0.250", "Phaser Feedback", false},
    {kPhaser, 53, 0.25f, 10, 4096, 0.25f, "0.250", "Phaser Sweep Amount", false},
    {kPhaser, 55, 0.25f, 11, 4096, 0.25f, "0.250", "Phaser Sweep Rate", true},
    {kPhaser, 69, 0.25f, 18, 4096, 0.25f, "0.250", "Phaser Output", true},
    {kPhaser, 339, 1.0f, 19, 1, 1.0f, "1.000", "Phaser Bypass", true},
    {kPhaser, 340, 0.5f, 14, 2, 2.0f / 3.0f, "0.667", "Phaser LFO Shape", true},
    {kPhaser, 341, 0.5f, 7, 4, 0.5f, "0.500", "Phaser Stages Number", true},
    {kPhaser, 341, 0.0f, 7, 2, 0.0f, "0.000", "Phaser Stages Number", true},
    {kPhaser, 341, 1.0f, 7, 6, 1.0f, "1.000", "Phaser Stages Number", true},
    {kPhaser, 342, 1.0f, 17, 1, 1.0f, "1.000", "Phaser Sync", true},
    {kRingMod, 48, 0.5f, 15, 8192, 0.5f, "50.0%", "RingMod Dry/Wet", false},
    {kRingMod, 49, 0.5f, 7, 8192, 0.5f, "0.500", "Ring Mod freq", true},
    {kRingMod, 51, 0.5f, 8, 8192, 0.5f, "0.500", "Ring Mod amount", false},
    {kRingMod, 53, 0.5f, 10, 8192, 0.5f, "0.500", "Ring Mod Attack", false},
    {kRingMod, 55, 0.5f, 12, 8192, 0.5f, "0.500", "Ring Mod Decay", false},
    {kRingMod, 69, 0.5f, 16, 8192, 0.5f, "0.500", "Ring Mod Output", true},
    {kRingMod, 343, 1.0f, 17, 1, 1.0f, "1.000", "", true},
};

class EffectLineMapperTest : public EffectMapperRig
{
protected:
    // Takes part before slot, as the LineSlots pairs do, whereas LineEffectTableIndex wants slot
    // before part. Both are plain ints, so a mix-up would compile without complaint.
    int Index(int r, int part, int slot) const { return LineEffectTableIndex(r, slot, part); }
    void Select(int part, int slot, int effect)
    {
        // Must run before any other index of the slot is used, since the same index means
        // something else under another effect: 49 is the delay of the chorus but the drive of the
        // distortion.
        table.SetValue(Index(kLineEffectType, part, slot), TypeValueOf(effect));
    }
};

TEST_F(EffectLineMapperTest, WordsOfEveryEffectInEverySlot)
{
    for (auto [part, slot] : LineSlots())
        for (const EffectWordCase& c : kEffectWordCases)
        {
            const int index = Index(c.r, part, slot);
            const int instance = InstanceOf(c.effect) + slot;
            Select(part, slot, c.effect);
            // Starts the log after the selection, so that commands caused by choosing the effect
            // do not count against the single command expected below.
            model.StartLog();
            table.SetValue(index, c.value);
            SCOPED_TRACE(testing::Message() << "part " << part << " slot " << slot << " index " << index);
            EXPECT_EQ(Word(part + 1, instance, c.word), c.stored);
            // This has to be an ASSERT: if nothing was posted, the next line would read past the
            // end of the list.
            ASSERT_EQ(model.posted.size(), 1u);
            ExpectParameterCommand(model.posted[0], part + 1, c.word, c.stored);
            EXPECT_FLOAT_EQ(table.GetValue(index), c.readBack);
            EXPECT_EQ(table.Text(index), c.text);
            EXPECT_EQ(table.Name(index), c.name);
            EXPECT_EQ(table.GetMapper(index)->IsCustom(index), !c.plain);
        }
}

TEST_F(EffectLineMapperTest, SteppedWordsOutsideTheirListReadNoValue)
{
    Select(0, 0, kChorus);
    table.SetValue(331, 0.0f);
    // Writes the model directly, past the table, so the cached 0.0 from the line above stays. The
    // type words run from 0 to 3, so for 5 the mapper has no value and the table answers with that
    // cached 0.0. Part 0, slot 0 is used because its table indices equal the slot-relative ones.
    model.SetModuleParameter(1, 12, 7, 5);
    EXPECT_EQ(table.GetMapper(331)->GetValue(331), kNoValue);
    EXPECT_EQ(table.GetValue(331), 0.0f);
    Select(0, 0, kPhaser);
    // The nearest words outside the valid stages 2 to 6, one on either side.
    for (int word : {1, 7})
    {
        model.SetModuleParameter(1, 18, 7, static_cast<int16_t>(word));
        EXPECT_EQ(table.GetMapper(341)->GetValue(341), kNoValue) << word;
    }
    // The LFO shape reads any word back as word / 3.
    model.SetModuleParameter(1, 18, 14, 6);
    EXPECT_FLOAT_EQ(table.GetValue(340), 2.0f);
}

// The lists mix indices that belong to other effects with ones in between. 332, for example, is
// the distortion's bypass and must do nothing while the chorus is selected. The value 0.625 is
// exact in binary, so the cached value can be compared for equality, and it shows as plain
// three-digit text because no effect formats it.
TEST_F(EffectLineMapperTest, IndicesNoEffectServesHaveNoEffect)
{
    const struct
    {
        int effect;
        std::vector<int> unserved;
    } cases[] = {
        {kChorus, {58, 59, 66, 67, 68, 250, 259, 264, 270, 280, 290, 300, 310, 320, 328, 332, 333, 334, 339, 343}},
        {kDistortion, {54, 55, 56, 57, 68, 260, 282, 328, 329, 331, 333, 341}},
        {kEq, {250, 260, 270, 280, 290, 310, 320, 328, 332, 333, 339, 343}},
        {kPhaser, {57, 58, 67, 68, 250, 290, 300, 314, 320, 328, 333, 334, 343}},
        {kRingMod, {54, 56, 57, 67, 68, 250, 322, 323, 327, 328, 333, 339, 342}},
    };
    for (const auto& c : cases)
    {
        Select(0, 0, c.effect);
        for (int r : c.unserved)
            ExpectUnserved(r, 0.625f, "0.625");
    }
}

// (effect, source index, its input, the paired amount index, source and amount names)
struct ModulationCase
{
    int effect;
    int source;
    int input;
    int amount;
    const char* sourceName;
    const char* amountName;
};

// Inputs do not follow the order of the source indices: the phaser's 310 to 313 lead to inputs 3,
// 4, 5 and 2. They are therefore spelled out for each row. Names are compared character by
// character, including the double spaces in some of the chorus source names.
const ModulationCase kModulationCases[] = {
    {kChorus, 260, 2, 50, "Chorus Flanger Delay Modulation Source", "Chorus Flanger Delay Modulation Amount"},
    {kChorus, 261, 5, 52, "Chorus Flanger Feedback  Modulation Source", "Chorus Flanger Feedback Modulation Amount"},
    {kChorus, 262, 3, 54, "Chorus Flanger Rate  Modulation Source", "Chorus Flanger Rate Modulation Amount"},
    {kChorus, 263, 4, 56, "Chorus Flanger Amount  Modulation Source", "Chorus Flanger Amount Modulation Amount"},
    {kDistortion, 280, 2, 50, "Distortion Drive Modulation Source", "Distortion Drive Modulation Amount"},
    {kDistortion, 281, 3, 52, "Distortion Feedback Modulation Source", "Distortion Feedback Modulation Amount"},
    {kEq, 300, 2, 50, "EQ LF shelf cutoff Modulation Source", "EQ LF shelf cutoff Modulation Amount"},
    {kEq, 301, 3, 52, "EQ LF shelf gain Modulation Source", "EQ LF shelf gain Modulation Amount"},
    {kEq, 304, 6, 58, "EQ Peak 1 Q Modulation Source", "EQ Peak 1 Q Modulation Amount"},
    {kEq, 309, 11, 68, "EQ HF shelf gain Modulation Source", "EQ HF shelf gain Modulation Amount"},
    {kPhaser, 310, 3, 50, "Phaser Sweep Start Modulation Source", "Phaser Sweep Start Modulation Amount"},
    {kPhaser, 311, 4, 52, "Phaser Feedback Modulation Source", "Phaser Feedback Modulation Amount"},
    {kPhaser, 312, 5, 54, "Phaser Sweep Amount Modulation Source", "Phaser Sweep Amount Modulation Amount"},
    {kPhaser, 313, 2, 56, "Phaser Sweep Rate Modulation Source", "Phaser Sweep Rate Modulation Amount"},
    {kRingMod, 320, 3, 50, "Ring Mod Mod freq Modulation Source", "Ring Mod Mod freq Modulation Amount"},
    {kRingMod, 321, 4, 52, "Ring Mod Mod amount Modulation Source", "Ring Mod Mod amount Modulation Amount"},
};

// The modulation sources by number: (instance, output).
const std::pair<int, int> kSources[] = {{-1, -1}, {1, 0},  {7, 0},  {6, 0}, {25, 4},
                                        {25, 5},  {29, 0}, {24, 0}, {1, 4}, {1, 6}};

TEST_F(EffectLineMapperTest, ModulationSourcesAndAmounts)
{
    for (auto [part, slot] : LineSlots())
        for (const ModulationCase& c : kModulationCases)
        {
            SCOPED_TRACE(testing::Message() << "part " << part << " slot " << slot << " source " << c.source);
            const int prog = part + 1;
            const int instance = InstanceOf(c.effect) + slot;
            const int source = Index(c.source, part, slot);
            const int amount = Index(c.amount, part, slot);
            // Returns the numbers of all sources connected to this input, not just the first, so
            // that a connection left behind by an earlier choice makes the comparison fail. Number
            // 0 stands for no source and is not looked up.
            const auto connectedSources = [&]
            {
                std::vector<int> connected;
                for (int k = 1; k < 10; ++k)
                    if (Connected(prog, kSources[k].first, kSources[k].second, instance, c.input))
                        connected.push_back(k);
                return connected;
            };
            Select(part, slot, c.effect);
            EXPECT_EQ(table.Name(source), c.sourceName);
            EXPECT_EQ(table.Name(amount), c.amountName);

            // No source: the amount reads no value and writes change nothing.
            table.SetValue(source, 0.0f);
            EXPECT_EQ(table.GetValue(source), 0.0f);
            model.StartLog();
            // Nothing is connected, so the model stays untouched, but the table remembers 0.25.
            // The loop below relies on that: each newly connected source must start at 0.25 *
            // 16384 = 4096.
            table.SetValue(amount, 0.25f);
            EXPECT_TRUE(model.posted.empty());
            EXPECT_EQ(table.GetMapper(amount)->GetValue(amount), kNoValue);

            // A newly connected source takes the amount last set for its parameter.
            for (int k = 1; k < 10; ++k)
            {
                // Each round moves on from the source of the round before, so finding exactly {k}
                // proves both that the new connection was made and that the old one was removed.
                // Source 7, for example, reads back as 7/9.
                table.SetValue(source, NormaliseStep(10, k));
                EXPECT_EQ(connectedSources(), std::vector<int>{k}) << k;
                EXPECT_FLOAT_EQ(table.GetValue(source), k / 9.0f) << k;
                EXPECT_EQ(model.GetConnectionAmount(prog, kSources[k].first, kSources[k].second, 0, instance, c.input),
                          4096)
                    << k;
            }
            // Modulation amounts are signed, so -0.5 is stored as -8192 and reads back unchanged.
            // The connection looked up next, output 6 of instance 1, is source 9, where the loop
            // ended.
            table.SetValue(amount, -0.5f);
            EXPECT_EQ(model.GetConnectionAmount(prog, 1, 6, 0, instance, c.input), -8192);
            EXPECT_FLOAT_EQ(table.GetValue(amount), -0.5f);

            // Writing the connected source again leaves the connection and re-applies the amount.
            table.SetValue(amount, 0.75f);
            model.StartLog();
            table.SetValue(source, 1.0f);
            EXPECT_EQ(connectedSources(), std::vector<int>{9});
            // Opcodes here keep the program in the high byte, so program 2 gives 0x020D. A single
            // amount command and nothing else shows that the connection was not removed and added
            // again.
            EXPECT_EQ(model.Opcodes(), std::vector<int>{0x0D | (prog << 8)});

            // Source 0 (below 1/18) removes every connection into the input.
            table.SetValue(source, 0.05f);
            // 0.05 * 9 is 0.45, which rounds to source 0.
            EXPECT_TRUE(connectedSources().empty());
            EXPECT_EQ(table.GetValue(source), 0.0f);
            EXPECT_EQ(table.GetMapper(amount)->GetValue(amount), kNoValue);
            // The mapper has no connection left to read, yet the table still holds the last
            // amount, ready for the next source that is chosen.
            EXPECT_EQ(table.GetValue(amount), 0.75f);
        }
}

TEST_F(EffectLineMapperTest, AnAmountReachesEveryConnectedSourceAndReadsTheFirst)
{
    Select(0, 0, kChorus);
    // Two sources feed the delay input at once, a state that choosing sources through the table
    // does not produce. Instance 24 is source 7 and instance 7 is source 2. Source 2 is added last
    // but is the one read back, with its amount of 200, so "first" means the lowest source number
    // and not the order of adding.
    model.AddConnection(1, 24, 0, 0, 12, 2, 100, 0, 0);
    model.AddConnection(1, 7, 0, 0, 12, 2, 200, 0, 0);
    EXPECT_FLOAT_EQ(table.GetValue(260), 2.0f / 9.0f);
    EXPECT_FLOAT_EQ(table.GetValue(50), 200 / 16384.0f);
    // Reading follows one source, but writing sets the amount on both connections.
    table.SetValue(50, 0.5f);
    EXPECT_EQ(model.GetConnectionAmount(1, 24, 0, 0, 12, 2), 8192);
    EXPECT_EQ(model.GetConnectionAmount(1, 7, 0, 0, 12, 2), 8192);
    // Choosing a connected source leaves the others; choosing another replaces them all.
    table.SetValue(260, 7.0f / 9.0f);
    EXPECT_TRUE(Connected(1, 24, 0, 12, 2));
    EXPECT_TRUE(Connected(1, 7, 0, 12, 2));
    // 3/9 selects source 3, output 0 of instance 6. It was not connected, so both existing
    // connections into the input must go when it is added.
    table.SetValue(260, 3.0f / 9.0f);
    EXPECT_FALSE(Connected(1, 24, 0, 12, 2));
    EXPECT_FALSE(Connected(1, 7, 0, 12, 2));
    EXPECT_TRUE(Connected(1, 6, 0, 12, 2));
}

} // namespace
} // namespace Quindel::Processor
