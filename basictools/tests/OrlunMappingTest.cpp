/*
 * Checks the table based mapping at three levels: the stored tables, the interpolation in both
 * directions, and the tag text that selects a table. Map turns a position from 0 to 1 into a value
 * by interpolating between neighbouring entries, and Unmap searches the table for the position of
 * a value. The raw interpolation functions work on table fractions, while the tagged curves also
 * apply each table's range and clamp their input.
 */
#include "CurveTestSupport.h"
#include "math/mapping/orlun/OrlunPotardMapping.h"
#include "math/mapping/orlun/OrlunTables.h"
#include "math/mapping/orlun/TableInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Quindel;
using namespace Quindel::MappingTools;
using namespace Quindel::Orlun;
using namespace Quindel::MappingTools::Testing;

namespace
{
// Ends at the bracket before the reported source file, so the tests compare it as a prefix and
// check the file and line separately.
const char* const kExpected = " - Expected: OrlunTable(table), where table can be Orl50Herz, OrlDecayAdjust, "
                              "OrlHarmonic, Orl100_0, Orl25_000Semitones or Orl30_000(";
} // namespace

TEST(OrlunTables, EntriesAreTheNearestFloatsOfTheirDecimals)
{
    struct Row
    {
        int table;
        int index;
        float value;
    };
    // Each expected value is a float literal, compared exactly: an entry computed with rounding
    // error, off by a single bit, fails here.
    const Row rows[] = {
        {0, 500, 5.0f},   {0, 625, 7.5f},    {0, 1250, 50.0f}, {0, 1, 0.01f},   {0, 949, 19.95f},
        {1, 0, 1.0f},     {1, 1250, 2.25f},  {1, 7, 1.007f},   {2, 625, 1.0f},  {2, 626, 1.002f},
        {3, 500, 0.17f},  {3, 1, 0.00025f},  {3, 1000, 1.0f},  {4, 900, 5.0f},  {4, 1250, 25.0f},
        {5, 1250, 30.0f}, {5, 251, 0.0504f}, {5, 1199, 19.9f}, {6, 500, 0.17f},
    };
    for (const auto& r : rows)
        EXPECT_EQ((*GetOrlunTable(r.table).values)[static_cast<size_t>(r.index)], r.value)
            << "table " << r.table << " entry " << r.index;
    // Indexes 3 and 6 share one table and differ in range only.
    EXPECT_EQ(GetOrlunTable(3).values, GetOrlunTable(6).values);
    EXPECT_EQ(GetOrlunTable(6).high, 1000.0f);
}

TEST(OrlunTables, EveryTableRises)
{
    for (int t = 0; t < kOrlunTableCount; ++t)
    {
        const std::vector<float>& values = *GetOrlunTable(t).values;
        // The size is the last index, not the number of entries: positions 0 to size need size + 1
        // values.
        EXPECT_EQ(values.size(), static_cast<size_t>(GetOrlunTable(t).size) + 1);
        // The rise must be strict: two equal neighbours would leave the inverse search without a
        // single position for their value.
        for (size_t i = 1; i < values.size(); ++i)
            ASSERT_LT(values[i - 1], values[i]) << "table " << t << " at " << i;
    }
}

TEST(OrlunMapping, MapAndUnmapValues)
{
    // A position is scaled to the table's last index: 0.4 of 1250 is entry 500, which holds 5, and
    // 0.25 is 312.5, half way between two entries, giving 3.125. Tables stored as fractions are
    // then scaled to their range: entry 500 of the shared table holds 0.17, which gives 17 or 170.
    // Positions outside 0 to 1 give the end values.
    ExpectCurveValues(
        {
            {"OrlunTable(Orl50Herz)", 0.0f, 0.0f},       {"OrlunTable(Orl50Herz)", 0.25f, 3.125f},
            {"OrlunTable(Orl50Herz)", 0.4f, 5.0f},       {"OrlunTable(Orl50Herz)", 0.5f, 7.5f},
            {"OrlunTable(Orl50Herz)", 0.75f, 19.375f},   {"OrlunTable(Orl50Herz)", 1.0f, 50.0f},
            {"OrlunTable(Orl50Herz)", -0.5f, 0.0f},      {"OrlunTable(Orl50Herz)", 1.5f, 50.0f},
            {"OrlunTable(OrlDecayAdjust)", 0.0f, 1.0f},  {"OrlunTable(OrlDecayAdjust)", 0.5f, 1.625f},
            {"OrlunTable(OrlDecayAdjust)", 1.0f, 2.25f}, {"OrlunTable(OrlDecayAdjust)", -1.0f, 1.0f},
            {"OrlunTable(OrlHarmonic)", 0.5f, 1.0f},     {"OrlunTable(Orl100_0)", 0.5f, 17.0f},
            {"OrlunTable(Orl1000_5)", 0.5f, 170.0f},     {"OrlunTable(Orl25_000Semitones)", 0.72f, 5.0f},
            {"OrlunTable(Orl30_000)", 0.25f, 0.075f},    {"OrlunTable(Orl30_000)", 0.5f, 0.5f},
            {"OrlunTable(Orl30_000)", 0.75f, 3.75f},
        },
        Direction::Map, 2e-6f);

    // Values outside a table's range go to the nearest end: 0.5 lies below the lowest decay value
    // of 1 and gives position 0, and 80 lies above 50 and gives 1.
    ExpectCurveValues(
        {
            {"OrlunTable(Orl50Herz)", 5.0f, 0.4f},
            {"OrlunTable(Orl50Herz)", 19.375f, 0.75f},
            {"OrlunTable(Orl50Herz)", 3.125f, 0.25f},
            {"OrlunTable(Orl50Herz)", -3.0f, 0.0f},
            {"OrlunTable(Orl50Herz)", 80.0f, 1.0f},
            {"OrlunTable(OrlDecayAdjust)", 0.5f, 0.0f},
            {"OrlunTable(OrlDecayAdjust)", 1.625f, 0.5f},
            {"OrlunTable(Orl100_0)", 17.0f, 0.5f},
            {"OrlunTable(Orl1000_5)", 170.0f, 0.5f},
            {"OrlunTable(Orl30_000)", 3.75f, 0.75f},
        },
        Direction::Unmap, 2e-6f);
}

TEST(OrlunMapping, InverseSearchFindsExactEntriesAndInterpolatesBetween)
{
    const std::vector<float>& a = *GetOrlunTable(0).values;
    // Every entry of the table is found exactly at its own index.
    for (int i = 0; i <= 1250; ++i)
    {
        // The search takes a fraction of the table's span, not a value: in this table 5 out of 0
        // to 50 becomes 0.1, and must come back as 500 / 1250.
        const float y = (a[static_cast<size_t>(i)] - a[0]) / (a[1250] - a[0]);
        ASSERT_NEAR(InverseInterpolateTable(y, a.data(), 1250.0f), i / 1250.0f, 1e-6f) << i;
    }
    // Half way between two entries of the steepest segment.
    EXPECT_NEAR(InverseInterpolateTable((a[1000] + a[1001]) / 2.0f / 50.0f, a.data(), 1250.0f), 1000.5f / 1250.0f,
                1e-6f);
}

TEST(OrlunMapping, InverseSearchOnASmallTable)
{
    // N = 3: the step starts at 2; the downward candidate is tried first.
    const float table[] = {0.0f, 1.0f, 2.0f, 10.0f};
    // The fraction is multiplied by the last entry, 10, to give d. Here d lies half way between
    // entries 0 and 1, so the position is 0.5 of 3 steps.
    EXPECT_FLOAT_EQ(InverseInterpolateTable(0.05f, table, 3.0f), 0.5f / 3.0f); // d = 0.5
    EXPECT_FLOAT_EQ(InverseInterpolateTable(0.2f, table, 3.0f), 2.0f / 3.0f);  // d = 2, exact entry
    // The segment from 2 to 10 is 8 wide, so (6 - 2) / 8 adds 0.5 to index 2.
    EXPECT_FLOAT_EQ(InverseInterpolateTable(0.6f, table, 3.0f), 2.5f / 3.0f);  // d = 6
    // The forward direction scales the position first: 0.5 * 3 = 1.5 lies between the values 1 and
    // 2, and 1.5 / 10 gives 0.15.
    EXPECT_FLOAT_EQ(InterpolateTable(0.5f, table, 3.0f), 0.15f);               // s = 1.5
}

TEST(OrlunMapping, MalformedTagsAreReported)
{
    // The numbers are source lines in OrlunPotardMapping.h, so moving code in that header changes
    // them. An unknown name is reported from one line, and a tag without its complete pair of
    // brackets from another.
    const std::pair<const char*, int> cases[] = {
        {"OrlunTable(Foo)", 84}, {"OrlunTable()", 84},          {"OrlunTable(orl50herz)", 84}, // names compare exactly
        {"OrlunTable", 126},     {"OrlunTable(Orl50Herz", 126},
    };
    for (const auto& [tag, line] : cases)
    {
        const std::string text = ThrownText(tag);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(text.rfind(std::string("Not well formed mapping tag ") + tag + kExpected, 0), 0u) << text;
        const std::string suffix = "OrlunPotardMapping.h::Line " + std::to_string(line) + ")";
        EXPECT_TRUE(EndsWith(text, suffix)) << text;
    }
}

TEST(OrlunMapping, TableNamesByIndex)
{
    // The known names take 0 to 6, and 7 means that no table was found. The last text has its
    // brackets in the wrong order and must give 7 as well.
    const std::pair<const char*, int> cases[] = {
        {"OrlunTable(Orl50Herz)", 0},
        {"OrlunTable(OrlDecayAdjust)", 1},
        {"OrlunTable(OrlHarmonic)", 2},
        {"OrlunTable(Orl100_0)", 3},
        {"OrlunTable(Orl25_000Semitones)", 4},
        {"OrlunTable(Orl30_000)", 5},
        {"OrlunTable(Orl1000_5)", 6},
        {"OrlunTable(Nope)", 7},
        {"x)(Orl50Herz", 7},
    };
    for (const auto& [tag, index] : cases)
        EXPECT_EQ(ParseOrlunTableName(tag), index) << tag;
}
