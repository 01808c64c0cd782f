/*
 * Exercises the assembled parameter table: which mapper serves each index, which module word a
 * value ends up in, and what id, name and text come back. SetValue sends a value through the
 * mapper to the model, while NotifyValue only caches it, and several tests rely on that
 * difference. GetValue, the texts and some names depend on state set earlier, such as the chosen
 * effect type, so the order of calls within a test matters. The last tests read saved records into
 * a table and check that cache and model receive them.
 */
#include <gtest/gtest.h>

#include "ParameterTableRig.h"

#include "engine/tests/ProgramModelFixture.h"
#include "mapping/CorrinParameters.h"
#include "mapping/ParameterMapper.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quindel::Processor
{
namespace
{

using test::GoldenRow;

// The helpers hand the table a scratch string and convert the string it returns, so expectations
// can be written as plain literals. Text takes no value: it shows what the table currently holds,
// so a test must set the value first.
class TableTest : public test::TableFixture
{
protected:
    std::string Id(int index) const
    {
        juce::String out;
        return table->GetParameterID(out, index).toStdString();
    }
    std::string Name(int index) const
    {
        juce::String out;
        return table->GetParameterName(out, index).toStdString();
    }
    std::string Text(int index) const
    {
        juce::String out;
        return table->GetParameterText(out, index).toStdString();
    }
};

TEST_F(TableTest, AnswersTheGoldenIdsAndNames)
{
    const std::vector<GoldenRow> golden = test::LoadGoldenTable();
    ASSERT_EQ(golden.size(), 1030u);
    for (const GoldenRow& row : golden)
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(Id(row.index), row.id);
        EXPECT_EQ(Name(row.index), row.name);
    }
    // Indices just outside either end of the table must give an empty id.
    EXPECT_EQ(Id(1030), "");
    EXPECT_EQ(Id(-1), "");
}

// Choosing an effect renames the controls that belong to it, but their ids must not move, since
// saved records are matched by id. Index 48 is named for the phaser here only because index 249
// was set to 0.8 before.
TEST_F(TableTest, IdsStayWhenTheEffectsChange)
{
    const std::vector<GoldenRow> golden = test::LoadGoldenTable();
    ASSERT_EQ(golden.size(), 1030u);
    for (const int type : {249, 344, 610, 705})
        table->SetValue(type, 0.8f);
    for (const int type : {980, 995})
        table->SetValue(type, 0.5f);
    for (const GoldenRow& row : golden)
        EXPECT_EQ(Id(row.index), row.id) << row.index;
    EXPECT_EQ(Name(249), "Effect Selector");
    EXPECT_EQ(Name(48), "Phaser Dry/Wet");
    EXPECT_EQ(Name(197), "Delay ?? ");
    EXPECT_EQ(Name(210), "Delay Output");
}

// How many indices hold each shared mapper, and which indices hold none.
TEST_F(TableTest, SharedMappersAreOneObjectPerGroup)
{
    // The list sameAs is a sample, often the ends of a range, while references counts all indices
    // that hold the mapper, the anchor included. For anchor 249 the count fits 48 to 69 (22) plus
    // 249 to 343 (95), which is 117.
    const struct
    {
        int anchor;
        std::vector<int> sameAs;
        int references;
    } groups[] = {
        {249, {48, 69, 250, 343}, 117},
        {344, {70, 91, 345, 438}, 117},
        {610, {140, 161, 611, 704}, 117},
        {705, {162, 183, 706, 799}, 117},
        {980, {189, 199, 981, 994}, 26},
        {995, {200, 210, 996, 1009}, 26},
        {184, {185, 187, 188, 234, 235, 976, 977, 978, 979, 1010, 1012, 1025, 1029}, 17},
        {971, {972, 973, 974}, 4},
        {33, {444}, 2},
        {593, {590}, 2},
        {966, {963}, 2},
        {45, {583, 586}, 3},
        {589, {482, 513}, 33},
        {950, {843, 874}, 33},
        {8, {217}, 2},
        {100, {228}, 2},
    };
    for (const auto& group : groups)
    {
        ParameterMapper* const mapper = table->GetMapper(group.anchor);
        // Stops on a missing mapper, since a null anchor would otherwise compare equal to other
        // indices without one.
        ASSERT_NE(mapper, nullptr) << group.anchor;
        EXPECT_EQ(table->MapperOwnerCount(group.anchor), group.references) << group.anchor;
        for (const int index : group.sameAs)
            EXPECT_EQ(table->GetMapper(index), mapper) << group.anchor << " / " << index;
    }
    // Groups of the same kind still need separate objects, one per effect slot or part, or a
    // change in one would show up in the other.
    EXPECT_NE(table->GetMapper(249), table->GetMapper(344));
    EXPECT_NE(table->GetMapper(8), table->GetMapper(100));
    for (int index = 0; index < 1030; ++index)
    {
        // Thirteen indices have no mapper: 1011 and the twelve from 1013 to 1024.
        const bool unserved = index == 1011 || (index >= 1013 && index <= 1024);
        EXPECT_EQ(table->GetMapper(index) == nullptr, unserved) << index;
    }
}

// The rows that write one word: (index, value, program, instance, word, word expected).
struct WordCase
{
    int index;
    float value;
    // Program 1 holds the words of part 1 and program 2 those of part 2; program 0 is used by rows
    // that belong to neither part.
    int program;
    int instance;
    int word;
    int expected;
};

// Lists the part-1 rows only; the test derives the part-2 rows from them. Continuous settings
// reach 16384 at 1.0, while switches and choices store small whole numbers, such as -1 to 2 for
// index 2. Index 215 appears twice because one value is written to words in two modules.
std::vector<WordCase> PartOneWordCases()
{
    std::vector<WordCase> cases = {
        {0, 1.0f, 1, 23, 8, 16384},   {1, 1.0f, 1, 29, 7, 16384},   {2, 1.0f, 1, 2, 7, 2},
        {2, 0.0f, 1, 2, 7, -1},       {3, 0.5f, 1, 3, 10, 8192},    {4, 1.0f, 1, 3, 9, 16384},
        {5, 1.0f, 1, 3, 11, 1},       {10, 0.25f, 1, 9, 8, 8192},   {11, 1.0f, 1, 4, 7, 16384},
        {12, 1.0f, 1, 5, 7, 16384},   {13, 1.0f, 1, 5, 8, 16384},   {14, 1.0f, 1, 5, 11, 1},
        {21, 1.0f, 1, 7, 8, 16384},   {22, 1.0f, 1, 7, 10, 16384},  {23, 1.0f, 1, 7, 15, 16384},
        {24, 1.0f, 1, 7, 11, 16384},  {25, 1.0f, 1, 6, 8, 16384},   {26, 1.0f, 1, 6, 10, 16384},
        {27, 1.0f, 1, 6, 15, 16384},  {28, 1.0f, 1, 6, 11, 16384},  {29, 1.0f, 1, 25, 11, 16384},
        {30, 1.0f, 1, 25, 12, 16384}, {31, 1.0f, 1, 25, 13, 16384}, {32, 1.0f, 1, 25, 20, 16384},
        {39, 1.0f, 1, 24, 9, 16384},  {40, 1.0f, 1, 24, 20, 16384}, {41, 1.0f, 1, 24, 22, 16384},
        {42, 1.0f, 1, 24, 21, 16384}, {43, 1.0f, 1, 24, 19, 16384}, {44, 1.0f, 1, 24, 13, 16384},
        {211, 1.0f, 1, 23, 16, 5},    {211, 0.0f, 1, 23, 16, 2},    {212, 1.0f, 1, 23, 11, 1},
        {213, 0.0f, 1, 2, 12, 3},     {214, 1.0f, 1, 3, 12, 5},     {215, 1.0f, 1, 3, 17, 1},
        {215, 1.0f, 1, 26, 13, 1},    {219, 1.0f, 1, 7, 21, 1},     {221, 1.0f, 1, 22, 5, 16384},
        {439, 1.0f, 1, 25, 22, 1},    {440, 1.0f, 1, 25, 21, 1},    {441, 1.0f, 1, 25, 8, 3},
        {442, 1.0f, 1, 25, 9, 3},     {443, 1.0f, 1, 25, 10, 3},    {579, 1.0f, 1, 24, 14, 4},
        {580, 1.0f, 1, 24, 15, 1},    {581, 1.0f, 1, 24, 10, 128},  {582, 1.0f, 1, 24, 12, 31},
        {596, 1.0f, 1, 1, 31, 16384}, {597, 1.0f, 1, 1, 32, 16384}, {598, 1.0f, 1, 1, 33, 16384},
        {599, 1.0f, 1, 1, 34, 16384}, {606, 1.0f, 1, 1, 35, 16384}, {607, 1.0f, 1, 1, 36, 16384},
        {608, 1.0f, 1, 1, 37, 16384}, {609, 1.0f, 1, 1, 38, 16384},
    };
    // Three runs of 32 steps are each stored in consecutive words. For k = 1 these are index 450
    // in word 119, index 514 in word 55 and index 546 in word 23; for k = 32 they end at words
    // 150, 86 and 54.
    for (int k = 1; k <= 32; ++k)
    {
        cases.push_back({449 + k, 1.0f, 1, 24, 118 + k, 16384});
        cases.push_back({513 + k, 1.0f, 1, 24, 54 + k, 1});
        cases.push_back({545 + k, 1.0f, 1, 24, 22 + k, 1});
    }
    return cases;
}

// Turns a part-1 index into its part-2 twin, for example 0 into 92, 221 into 232 and 609 into 970.
// It does not check its input, so it must only be given part-1 indices.
int Mirror(int index)
{
    if (index <= 91)
        return index + 92;
    if (index <= 221)
        return index + 11;
    return index + 361;
}

TEST_F(TableTest, RowsWriteTheirModuleWords)
{
    std::vector<WordCase> cases = PartOneWordCases();
    // The size is taken before the loop because the loop appends to the same vector and would
    // otherwise mirror its own output.
    const size_t partOne = cases.size();
    for (size_t i = 0; i < partOne; ++i)
    {
        // Works on a copy, since push_back may move the vector's elements and leave a reference
        // dangling.
        WordCase mirrored = cases[i];
        mirrored.index = Mirror(mirrored.index);
        mirrored.program = 2;
        cases.push_back(mirrored);
    }
    cases.push_back({186, 1.0f, 0, 40, 13, 16384});
    cases.push_back({233, 1.0f, 0, 40, 14, 1});
    cases.push_back({975, 1.0f, 0, 40, 11, 3});
    // Indices 246 and 245 each write the same word in both programs, so one row per program is
    // needed.
    cases.push_back({246, 0.5f, 1, 30, 7, 8192});
    cases.push_back({246, 0.5f, 2, 30, 7, 8192});
    cases.push_back({245, 1.0f, 1, 21, 5, 16384});
    cases.push_back({245, 1.0f, 2, 21, 5, 16384});
    for (const WordCase& c : cases)
    {
        table->SetValue(c.index, c.value);
        // The word is read right after its own SetValue because later rows may overwrite it: index
        // 2 first leaves 2 in the word, then -1.
        EXPECT_EQ(model.GetModuleParameter(c.program, c.instance, c.word), c.expected)
            << "index " << c.index << " value " << c.value;
    }
}

// Setting every index to 0, or to 1, reads the value back; the exceptions are the pulse-width amount
// before its mode is known (it reads the oscillator's pulse width) and the hold switches (0.25 and 0.75).
TEST_F(TableTest, EveryIndexReadsBackWhatWasSet)
{
    for (const float value : {0.0f, 1.0f})
    {
        // A new model and table for each value keep the run with 0 from affecting the run with 1.
        corrinv::test::RecordingModel fresh;
        fresh.Initialize();
        CorrinParameters parameters(&fresh, nullptr);
        // The ascending order matters: 8 is read before 217 and 100 before 228, the indices that
        // share their mappers, so those two still answer with the pulse width of 0.5.
        for (int index = 0; index < 1030; ++index)
        {
            parameters.SetValue(index, value);
            const float read = parameters.GetValue(index);
            if (index == 8 || index == 100)
                EXPECT_FLOAT_EQ(read, 0.5f) << index;
            else if (index == 234 || index == 235)
                EXPECT_FLOAT_EQ(read, value == 1.0f ? 0.75f : 0.25f) << index;
            else
                EXPECT_NEAR(read, value, 1e-6) << "index " << index << " value " << value;
        }
    }
}

// Some expected texts show the scaling: 593 is bipolar, so 0.25 gives 2 * 0.25 - 1 = -0.500. Index
// 942 is the part-2 twin of 581, which counts to 128, so 0.5 gives 64. Index 972 takes a key
// number instead of a normalised value, and 64.7 is cut to key 64, which is E4.
TEST_F(TableTest, RowsShowTheirMappersTexts)
{
    const struct
    {
        int index;
        float value;
        const char* text;
    } cases[] = {
        {0, 0.5f, "0.500"},
        {2, 1.0f, "2'"},
        {5, 1.0f, "On"},
        {14, 1.0f, "24dB"},
        {15, 1.0f, "Env2"},
        {34, 0.25f, "0.250"},
        {187, 0.5f, "440.00 Hz"},
        {211, 0.2f, "Saw"},
        {213, 0.7f, "Rectangle"},
        {214, 1.0f, "Noise"},
        {216, 0.0f, "VCO 2"},
        {217, 1.0f, "LFO Mod"},
        {238, 0.5f, "+/- 12 semi-tones"},
        {247, 1.0f, "Up"},
        {441, 1.0f, "3"},
        {581, 1.0f, "128"},
        {593, 0.25f, "-0.500"},
        {605, 1.0f, "+1.000"},
        {972, 64.7f, "E4"},
        {978, 0.0f, "-100%"},
        {942, 0.5f, "64"},
        {1011, 0.5f, ""},
        {1020, 0.5f, ""},
    };
    for (const auto& c : cases)
    {
        table->SetValue(c.index, c.value);
        EXPECT_EQ(Text(c.index), c.text) << c.index;
    }
    // The effect type has to be set first, because it decides how the slot's other indices are
    // worded.
    table->SetValue(249, 0.2f); // chorus/flanger in slot 1 of part 1
    table->SetValue(48, 0.3f);
    EXPECT_EQ(Text(48), "30.0%");
    table->SetValue(980, 0.5f); // delay in master slot 1
    table->SetValue(190, 0.5f);
    EXPECT_EQ(Text(190), "2000 ms");
}

// The first loop only demands that every call returns, whatever the value was. Selectors such as
// the effect types get the bad values too, so texts and names are also requested in those states.
// The second loop then checks that an ordinary value brings each row back to a number.
TEST_F(TableTest, HostileValuesNeverBreakARow)
{
    const float values[] = {
        std::numeric_limits<float>::quiet_NaN(), -1.0f, -1e9f, 2.0f, 1e9f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()};
    for (const float value : values)
    {
        for (int index = 0; index < 1030; ++index)
        {
            table->SetValue(index, value);
            table->GetValue(index);
            Text(index);
            Name(index);
        }
    }
    // Every index still answers an ordinary value afterwards.
    for (int index = 0; index < 1030; ++index)
    {
        table->SetValue(index, 1.0f);
        EXPECT_FALSE(std::isnan(table->GetValue(index))) << index;
    }
}

TEST_F(TableTest, ReapplyPlayModeSetsTheSplitKeyThenTheMultiMode)
{
    table->NotifyValue(972, 64.0f);
    table->NotifyValue(971, 0.5f);
    EXPECT_NE(model.GetSplitKey(), 64);
    EXPECT_EQ(model.GetMultiMode(), 0);
    table->ReapplyPlayMode();
    EXPECT_EQ(model.GetSplitKey(), 64);
    EXPECT_EQ(model.GetMultiMode(), 1);
}

// Unlike the arpeggiator records 186 and 975, these multi records are also sent to the model. The
// Balance record carries index 999 and is still found by its id at 185. The cache keeps the exact
// float, while the model's word is only accurate to 1/16384.
TEST_F(TableTest, MultiRecordsApplyThroughTheMapper)
{
    test::RecordBytes records;
    records.Record(999, "Balance", 0.3f).Record(184, "Volume", 0.2f).Record(1010, "Polyphon", 1.0f);
    juce::MemoryInputStream stream(records.bytes.data(), records.bytes.size(), false);
    table->ReadMultiValues(stream);
    EXPECT_NEAR(model.GetBalance(), 0.3f, 1.0 / 16384); // stored as a module word
    EXPECT_FLOAT_EQ(table->GetCachedValue(185), 0.3f);
    EXPECT_EQ(table->GetCachedValue(999), 0.0f);
    EXPECT_NEAR(model.GetVolume(), 0.2f, 1.0 / 16384);
    EXPECT_FLOAT_EQ(table->GetCachedValue(184), 0.2f);
    EXPECT_FLOAT_EQ(table->GetValue(1010), 1.0f);
}

// A state saved by one table and read by another restores every stored value.
TEST_F(TableTest, ValueRecordsRoundTripBetweenTables)
{
    // The remainder by 97 gives neighbouring indices different values. None of the part offsets
    // 92, 11 and 361 is a multiple of 97, so twin indices differ as well, and a mix-up between
    // parts would be noticed.
    for (int index = 0; index <= 1010; ++index)
        table->NotifyValue(index, static_cast<float>(index % 97) / 97.0f);
    juce::MemoryOutputStream multi;
    juce::MemoryOutputStream lower;
    juce::MemoryOutputStream upper;
    table->WriteMultiValues(multi);
    table->WritePartValues(0, lower);
    table->WritePartValues(1, upper);

    corrinv::test::RecordingModel otherModel;
    otherModel.Initialize();
    CorrinParameters other(&otherModel, nullptr);
    // The input streams read straight from the output streams' memory without a copy, so those
    // must stay alive and unchanged until the reads are done.
    juce::MemoryInputStream multiIn(multi.getData(), multi.getDataSize(), false);
    juce::MemoryInputStream lowerIn(lower.getData(), lower.getDataSize(), false);
    juce::MemoryInputStream upperIn(upper.getData(), upper.getDataSize(), false);
    other.ReadMultiValues(multiIn);
    other.ReadPartValues(0, lowerIn, 2);
    other.ReadPartValues(1, upperIn, 2);
    // Values are compared exactly, which works because records store the float's own bytes and the
    // cache must keep them without rounding.
    for (int index = 0; index <= 1010; ++index)
        EXPECT_EQ(other.GetCachedValue(index), table->GetCachedValue(index)) << index;

    // Writing again must give identical bytes, so applying the records to the second model must
    // not have changed the cached multi values.
    juce::MemoryOutputStream again;
    other.WriteMultiValues(again);
    EXPECT_EQ(again.getMemoryBlock(), multi.getMemoryBlock());
}

} // namespace
} // namespace Quindel::Processor
