/*
 * Checks how the type value of a line-effect slot picks one of six choices and what follows from
 * it: the wiring in the model and the names, texts, ids and values the table gives for the slot's
 * other indices. Each test writes through the table and then looks at the model's connections, the
 * mapper's current effect and the values the listener heard. The selector keeps its current effect
 * between calls, so after a load the type has to be read before the other indices follow the new
 * program.
 */
#include "EffectMapperRig.h"

#include "mapping/ParameterVocabulary.h"

#include <set>

namespace Quindel::Processor
{
namespace
{

using effects_test::EffectMapperRig;
using effects_test::EffectTable;
using effects_test::LineSlots;

// The fixed points a slot sits between: the output it takes its signal from and the input it
// delivers to. They are the same in both programs.
struct SlotEnds
{
    int source, output, destination, input;
};
SlotEnds EndsOf(int slot)
{
    return slot == 0 ? SlotEnds{9, 0, 4, 0} : SlotEnds{5, 0, 8, 0};
}

// Effect number -> (instance of slot 0, audio input); number 0 is the direct connection.
struct Choice
{
    int instance, input;
};
// Each effect has one instance per slot, next to each other: effect 5 in slot 1 is instance 10 + 1
// = 11, input 1. The direct connection is returned without adding the slot, since -1 + 1 would
// give 0 and no longer count as negative. The effect must lie in 0 to 5, as it indexes the array
// unchecked.
Choice ChoiceOf(int effect, int slot)
{
    static const Choice choices[] = {{-1, -1}, {12, 0}, {14, 0}, {16, 0}, {18, 0}, {10, 1}};
    const Choice c = choices[effect];
    return c.instance < 0 ? c : Choice{c.instance + slot, c.input};
}

class EffectSelectorMapperTest : public EffectMapperRig
{
protected:
    // Whether effect number k is wired between the slot's ends, counting each of its two
    // connections (the direct connection for k = 0).
    int WiredConnections(int part, int slot, int effect) const
    {
        // The direct connection is a single one but counts as 2, so that 2 means fully wired for
        // every choice, 0 means absent and 1 means half wired.
        const SlotEnds e = EndsOf(slot);
        const Choice c = ChoiceOf(effect, slot);
        if (c.instance < 0)
            return Connected(part + 1, e.source, e.output, e.destination, e.input) ? 2 : 0;
        return int(Connected(part + 1, e.source, e.output, c.instance, c.input)) +
               int(Connected(part + 1, c.instance, 0, e.destination, e.input));
    }
    void ExpectOnlyWired(int part, int slot, int effect) const
    {
        // The choices that are not selected must show 0, so an effect left half connected fails
        // too.
        for (int k = 0; k < EffectSelectorMapper::kEffectCount; ++k)
            EXPECT_EQ(WiredConnections(part, slot, k), k == effect ? 2 : 0)
                << "part " << part << " slot " << slot << " effect " << k << " (selected " << effect << ")";
    }
    int TypeIndex(int part, int slot) const { return LineEffectTableIndex(kLineEffectType, slot, part); }
};

TEST_F(EffectSelectorMapperTest, StartsWithTheDirectConnectionAndNoCurrentEffect)
{
    for (auto [part, slot] : LineSlots())
    {
        ExpectOnlyWired(part, slot, 0);
        EXPECT_EQ(table.Line(part, slot).CurrentEffect(), 0);
        // A slot owns 117 indices: 22 in the run that starts at 48 and 95 in the run that starts
        // at 249.
        EXPECT_EQ(table.MapperOwnerCount(LineEffectTableIndex(kLineEffectType, slot, part)), 117);
    }
}

// Goes through all 36 ordered pairs of types in each slot, those from a type to itself included,
// because the selector has to undo whichever wiring came before.
TEST_F(EffectSelectorMapperTest, EveryTypeChangeWiresTheChosenInstanceAndUnwiresThePrevious)
{
    const float values[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (auto [part, slot] : LineSlots())
    {
        const int type = TypeIndex(part, slot);
        for (int from = 0; from < 6; ++from)
            for (int to = 0; to < 6; ++to)
            {
                table.SetValue(type, values[from]);
                table.SetValue(type, values[to]);
                ExpectOnlyWired(part, slot, to);
                EXPECT_EQ(table.Line(part, slot).CurrentEffect(), to);
                EXPECT_EQ(table.GetValue(type), values[to]);
            }
        // Without this step the slot would stay on the last type, and the closing check that all
        // slots are direct would fail.
        table.SetValue(type, 0.0f);
    }
    // Each slot kept to its own program and ends: the other slots are still direct.
    for (auto [part, slot] : LineSlots())
        ExpectOnlyWired(part, slot, 0);
}

// Nearest integers are taken of 5 v in double: 0.7f and 0.9f lie just below their halves.
TEST_F(EffectSelectorMapperTest, ValuesSelectTheNearestType)
{
    // The product 5 x 0.7f is 3.49999994 in double and gives 3, while in float it would round to
    // 3.5 and give 4. An exact half goes up: 0.5 gives 2.5 and selects 3. The value read back is
    // that of the chosen step, so 0.2999 reads as 0.2.
    const struct
    {
        float value;
        int effect;
    } cases[] = {{0.0f, 0}, {0.0999f, 0}, {0.1f, 1}, {0.2999f, 1}, {0.3f, 2}, {0.5f, 3},
                 {0.7f, 3}, {0.71f, 4},   {0.9f, 4}, {0.91f, 5},   {1.0f, 5}};
    for (const auto& c : cases)
    {
        table.SetValue(249, c.value);
        ExpectOnlyWired(0, 0, c.effect);
        EXPECT_EQ(table.Line(0, 0).CurrentEffect(), c.effect) << c.value;
        EXPECT_FLOAT_EQ(table.GetValue(249), NormaliseStep(6, c.effect)) << c.value;
    }
}

TEST_F(EffectSelectorMapperTest, RewritingTheCurrentConnectedTypeTouchesNothing)
{
    table.SetValue(249, 0.6f);
    model.StartLog();
    listener.heard.clear();
    table.SetValue(249, 0.6f);
    // 5 x 0.61 = 3.05 still selects effect 3, so this counts as a rewrite of the current type
    // although the value differs.
    table.SetValue(249, 0.61f);
    EXPECT_TRUE(model.posted.empty());
    // Only the holder's own cache entry of the type is stored; no index is reported.
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EffectSelectorMapperTest, TypeChangeReportsEverySlotIndexAsUnknownInOrder)
{
    for (auto [part, slot] : LineSlots())
    {
        listener.heard.clear();
        table.SetValue(TypeIndex(part, slot), 0.4f);
        // The listener must hear all the slot's indices, the type's own included, each with
        // kNoValue, as their meaning changes with the effect. Comparing whole vectors also fixes
        // the order.
        std::vector<std::pair<int, float>> expected;
        for (int r : EffectTable::LineSlotIndices())
            expected.emplace_back(LineEffectTableIndex(r, slot, part), kNoValue);
        EXPECT_EQ(listener.heard, expected);
    }
}

TEST_F(EffectSelectorMapperTest, WithoutEffectOtherIndicesIgnoreWritesAndReadTheCache)
{
    for (int r : EffectTable::LineSlotIndices())
    {
        // For part 0 and slot 0 the slot-relative index is the table index itself, so r is passed
        // on as it is.
        if (r != kLineEffectType)
            ExpectUnserved(r, 0.375f, "");
    }
    EXPECT_EQ(table.Name(249), "Effect Selector");
    EXPECT_EQ(table.Text(249), "");
}

TEST_F(EffectSelectorMapperTest, NamesAndTextsFollowTheSelectedEffect)
{
    const struct
    {
        float type;
        const char* dryWet;
        const char* parameter1;
    } cases[] = {{0.0f, "", ""},
                 {0.2f, "Chorus Flanger Dry/Wet", "Chorus Flanger Delay"},
                 {0.4f, "Distortion Dry/Wet", "Distortion Drive"},
                 {0.6f, "EQ Dry/Wet", "EQ LF shelf cutoff"},
                 {0.8f, "Phaser Dry/Wet", "Phaser Sweep Start"},
                 {1.0f, "RingMod Dry/Wet", "Ring Mod freq"}};
    for (auto [part, slot] : LineSlots())
    {
        const int dryWet = LineEffectTableIndex(48, slot, part);
        for (const auto& c : cases)
        {
            table.SetValue(TypeIndex(part, slot), c.type);
            table.SetValue(dryWet, 0.3f);
            EXPECT_EQ(table.Name(dryWet), c.dryWet);
            EXPECT_EQ(table.Name(dryWet + 1), c.parameter1);
            EXPECT_EQ(table.Name(TypeIndex(part, slot)), "Effect Selector");
            // With the direct connection nothing turns the value into a text, so both texts are
            // empty even though 0.3 was written.
            EXPECT_EQ(table.Text(dryWet), c.type == 0.0f ? "" : "30.0%");
            EXPECT_EQ(table.Text(TypeIndex(part, slot)), c.type == 0.0f ? "" : juce::String::formatted("%.3f", c.type));
        }
    }
}

// The ids must not depend on the chosen effect, hence the three rounds of types. The indices come
// in two runs per slot: 48 to 69, moved by 22 for the second slot and by 92 for the second part,
// and 249 to 343, moved by 95 and 361. The last case is thus 343 + 95 + 361 = 799.
TEST_F(EffectSelectorMapperTest, IdsComeFromTheSelectorsPartAndSlot)
{
    const struct
    {
        int index;
        const char* id;
    } cases[] = {{48, "PROG1_Ef1DW"},
                 {49, "PROG1_Ef1Pr1"},
                 {50, "PROG1_Ef1Md1"},
                 {67, "PROG1_Ef1Pr10"},
                 {68, "PROG1_Ef1Md10"},
                 {69, "PROG1_Ef1Out"},
                 {70, "PROG1_Ef2DW"},
                 {91, "PROG1_Ef2Out"},
                 {140, "PROG2_Ef1DW"},
                 {183, "PROG2_Ef2Out"},
                 {249, "PROG1_Ef1Typ"},
                 {250, "PROG1_Ef1BitCrusherModSource1"},
                 {269, "PROG1_Ef1ChorusFlangerModSource10"},
                 {327, "PROG1_Ef1RingModModSource8"},
                 {328, "PROG1_Ef1BitCrusherBypass"},
                 {331, "PROG1_Ef1ChorusFlangerType"},
                 {338, "PROG1_Ef1ParamEqFilter4On"},
                 {343, "PROG1_Ef1RingModByPass"},
                 {344, "PROG1_Ef2Typ"},
                 {438, "PROG1_Ef2RingModByPass"},
                 {610, "PROG2_Ef1Typ"},
                 {705, "PROG2_Ef2Typ"},
                 {799, "PROG2_Ef2RingModByPass"}};
    for (float type : {0.0f, 0.4f, 1.0f})
    {
        for (auto [part, slot] : LineSlots())
            table.SetValue(TypeIndex(part, slot), type);
        for (const auto& c : cases)
            EXPECT_EQ(table.Id(c.index), c.id) << c.index << " with type " << type;
    }
}

// The set drops duplicates, so it reaches 4 x 117 = 468 only if no two indices share an id.
TEST_F(EffectSelectorMapperTest, EverySlotIndexHasItsOwnId)
{
    std::set<juce::String> ids;
    for (auto [part, slot] : LineSlots())
        for (int r : EffectTable::LineSlotIndices())
        {
            const juce::String id = table.Id(LineEffectTableIndex(r, slot, part));
            EXPECT_TRUE(id.startsWith(part == 0 ? "PROG1_Ef" : "PROG2_Ef")) << id;
            ids.insert(id);
        }
    EXPECT_EQ(ids.size(), 4u * 117u);
}

// A program written by a second model that has the distortion in slot 1, read into this one.
TEST_F(EffectSelectorMapperTest, TypeIsReReadAfterALoad)
{
    effects_test::WatchingModel other;
    other.Initialize();
    effects_test::HeardValues otherListener;
    EffectTable otherTable(&other, &otherListener);
    // The type goes first: with the direct connection in place, a write to index 49 would not
    // reach the model.
    otherTable.SetValue(249, 0.4f);
    otherTable.SetValue(49, 0.75f);
    corrinv::test::ByteInputStream stream(corrinv::test::Written(other, 1));

    // This model starts with another effect and another value, so what is read after the load
    // cannot be left over from before it.
    table.SetValue(249, 0.2f);
    table.SetValue(49, 0.25f);
    ASSERT_EQ(model.ReadProgram(1, stream), 0);
    ExpectOnlyWired(0, 0, 2);

    // Until the type is read, index 49 still answers through the chorus/flanger (its word 8
    // as the loaded program holds it).
    EXPECT_EQ(table.Line(0, 0).CurrentEffect(), 1);
    EXPECT_EQ(table.GetValue(49), WordToValue(Word(1, 12, 8)));
    EXPECT_EQ(table.Name(49), "Chorus Flanger Delay");
    // Reading the type is what makes the selector take over the loaded effect. The checks above
    // have to come before this line, and the ones below depend on it.
    EXPECT_EQ(table.GetValue(249), 0.4f);
    EXPECT_EQ(table.Line(0, 0).CurrentEffect(), 2);
    EXPECT_EQ(table.GetValue(49), 0.75f);
    EXPECT_EQ(table.Name(49), "Distortion Drive");
}

TEST_F(EffectSelectorMapperTest, HostileValuesNeverLeaveTheLists)
{
    for (auto [part, slot] : LineSlots())
    {
        const int type = TypeIndex(part, slot);
        for (float typeValue : effects_test::HostileValues())
        {
            table.SetValue(type, typeValue);
            const float read = table.GetValue(type);
            EXPECT_GE(read, 0.0f);
            EXPECT_LE(read, 1.0f);
            const int effect = table.Line(part, slot).CurrentEffect();
            // Whatever type a value leads to, the wiring must agree with the effect the mapper
            // reports.
            ExpectOnlyWired(part, slot, effect);
            for (int r : EffectTable::LineSlotIndices())
            {
                // The type is left out so that the slot keeps the effect under test while its
                // other indices are written.
                if (r == kLineEffectType)
                    continue;
                const int index = LineEffectTableIndex(r, slot, part);
                for (float v : effects_test::HostileValues())
                    table.SetValue(index, v);
                // The results are not compared; the reads and texts only have to cope with
                // whatever the writes left behind.
                table.GetValue(index);
                table.Text(index);
            }
        }
    }
    // NaN falls back to the direct connection, and values beyond either end are held at the first
    // or last type.
    table.SetValue(249, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(table.Line(0, 0).CurrentEffect(), 0);
    table.SetValue(249, 7.0f);
    EXPECT_EQ(table.Line(0, 0).CurrentEffect(), 5);
    table.SetValue(249, -7.0f);
    EXPECT_EQ(table.Line(0, 0).CurrentEffect(), 0);
}

} // namespace
} // namespace Quindel::Processor
