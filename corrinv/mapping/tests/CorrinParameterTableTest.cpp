/*
 * Checks the fixed layout of the parameter table against a golden file and against its own
 * arithmetic. Every index belongs to one of four classes, and the two part classes mirror each
 * other block by block. The tests count the classes, walk the index iterators, and compare ids
 * across parts, because saved records depend on both the numbering and the ids.
 */
#include "ParameterTableRig.h"

#include "mapping/CorrinParameterLayout.h"
#include "mapping/CorrinParameterTexts.h"
#include "mapping/ParameterVocabulary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace Quindel::Processor
{
namespace
{

using test::GoldenRow;
using test::LoadGoldenTable;

// Gives the label that the golden file uses for a class. A value outside the enumeration gives a
// question mark, which matches none of these labels and so shows up as a mismatch.
std::string ClassName(ParameterClass cls)
{
    switch (cls)
    {
    case ParameterClass::Part1: return "part1";
    case ParameterClass::Part2: return "part2";
    case ParameterClass::Multi: return "multi";
    case ParameterClass::NotStored: return "notstored";
    }
    return "?";
}

TEST(ParameterTableRows, MatchTheGoldenTable)
{
    const std::vector<GoldenRow> golden = LoadGoldenTable();
    ASSERT_EQ(golden.size(), 1030u) << test::GoldenTablePath();
    for (size_t i = 0; i < golden.size(); ++i)
    {
        const GoldenRow& row = golden[i];
        SCOPED_TRACE(row.index);
        // Row number and index must agree, or the comparisons below would test the wrong rows.
        ASSERT_EQ(row.index, static_cast<int>(i));
        EXPECT_EQ(ClassName(ClassOfIndex(row.index)), row.cls);
        EXPECT_EQ(CorrinParameterTexts(row.index).id.toStdString(), row.id);
        EXPECT_EQ(CorrinParameterTexts(row.index).name.toStdString(), row.name);
    }
}

// The four sizes add up to the whole table: 464 + 464 + 83 + 19 = 1030.
TEST(ParameterTableLayout, ClassSizes)
{
    std::map<ParameterClass, int> sizes;
    for (int index = 0; index < kCorrinParameterCount; ++index)
        ++sizes[ClassOfIndex(index)];
    EXPECT_EQ(sizes[ParameterClass::Part1], 464);
    EXPECT_EQ(sizes[ParameterClass::Part2], 464);
    EXPECT_EQ(sizes[ParameterClass::Multi], 83);
    EXPECT_EQ(sizes[ParameterClass::NotStored], 19);

    int multi = 0;
    // Starts below index 0 so that the first index passes the strict comparison. Strictly rising
    // order also rules out duplicates.
    int previous = -1;
    ForEachMultiIndex(
        [&](int index)
        {
            EXPECT_EQ(ClassOfIndex(index), ParameterClass::Multi) << index;
            EXPECT_GT(index, previous);
            previous = index;
            ++multi;
        });
    EXPECT_EQ(multi, 83);
    int part = 0;
    ForEachPartRelativeIndex(
        [&](int index)
        {
            EXPECT_EQ(ClassOfIndex(index), ParameterClass::Part1) << index;
            ++part;
        });
    EXPECT_EQ(part, 464);
}

// Every part-2 index is the part-1 index of the same parameter plus 92, 11 or 361.
TEST(ParameterTableLayout, PartTwoMirrorsPartOne)
{
    // The blocks hold 92, 11 and 361 indices, 464 in all. Each offset equals its block's length,
    // so the part-2 block follows directly: 0 to 91 is mirrored at 92 to 183.
    const std::pair<int, int> blocks[] = {{0, 91}, {211, 221}, {249, 609}};
    const int offsets[] = {92, 11, 361};
    for (int b = 0; b < 3; ++b)
    {
        for (int k = blocks[b].first; k <= blocks[b].second; ++k)
        {
            SCOPED_TRACE(k);
            const int mirror = k + offsets[b];
            EXPECT_EQ(ClassOfIndex(mirror), ParameterClass::Part2);
            EXPECT_EQ(PartOfIndex(k), 0);
            EXPECT_EQ(PartOfIndex(mirror), 1);
            EXPECT_EQ(PartRelativeIndex(mirror), k);
            EXPECT_EQ(PartRelativeIndex(k), k);
            const juce::String& one = CorrinParameterTexts(k).id;
            const juce::String& two = CorrinParameterTexts(mirror).id;
            EXPECT_TRUE(one.startsWith("PROG1_"));
            EXPECT_EQ(two, "PROG2_" + one.substring(6));
        }
    }
    // A multi index belongs to no part, hence -1, and its relative index is itself.
    EXPECT_EQ(PartOfIndex(184), -1);
    EXPECT_EQ(PartRelativeIndex(999), 999);
}

TEST(ParameterTableLayout, IdsAreUniqueAndOnlyUnservedIndicesHaveNone)
{
    std::set<juce::String> seen;
    std::set<int> empty;
    for (int index = 0; index < kCorrinParameterCount; ++index)
    {
        const juce::String& id = CorrinParameterTexts(index).id;
        if (id.isEmpty())
            empty.insert(index);
        else
            EXPECT_TRUE(seen.insert(id).second) << "duplicate " << id;
    }
    std::set<int> expected = {1011};
    for (int index = 1013; index <= 1024; ++index)
        expected.insert(index);
    // Comparing whole sets catches both an id that went missing and one that appeared where none
    // is served.
    EXPECT_EQ(empty, expected);
}

// The 128 key colours follow the 1030 table entries, giving 1158 in total. Keys count from 0 but
// names from 1, so index 1030 is key 0 and is called NoteColor1.
TEST(ParameterTableLayout, KeyColoursFollowTheTable)
{
    EXPECT_EQ(kProcessorParameterCount, 1158);
    EXPECT_FALSE(IsKeyColourIndex(1029));
    EXPECT_TRUE(IsKeyColourIndex(1030));
    EXPECT_TRUE(IsKeyColourIndex(1157));
    EXPECT_FALSE(IsKeyColourIndex(1158));
    EXPECT_EQ(KeyOfColourIndex(1040), 10);
    EXPECT_EQ(KeyColourName(KeyOfColourIndex(1030)), "NoteColor1");
    EXPECT_EQ(KeyColourName(KeyOfColourIndex(1157)), "NoteColor128");
}

} // namespace
} // namespace Quindel::Processor
