/*
 * Pins the legacy tables of five instruments, the Ombrel output indexes and the Quorran output
 * codes to known values. Two parameterised suites work on the tables: one compares sizes and pack
 * name forms for each instrument, the other looks up single rows and compares the four range
 * fields. Both carry a getter in the test parameter and call it inside the test body. Plain tests
 * then check names that must be missing and the mapping from output names to numbers. A row or
 * pack added to a table changes the counts expected here.
 */
#include "Converters/Folder/LegacyInstrumentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Quindel
{
namespace
{
// Expected figures for one instrument. The getter is a plain function pointer, so listing the
// cases calls nothing; the table is fetched when the test runs.
struct TableCounts
{
    const char* instrument;
    const LegacyInstrumentTables& (*tables)();
    std::size_t rows;
    std::size_t ignored;
    std::size_t packs;
    // The two forms plus "Templates" need not add up to the whole pack list: Pellow has 12 + 5 + 1
    // = 18 of 20, Ombrel 12 + 5 + 1 = 18 of 18.
    std::size_t factorySuffixed; // "<name> FACTORY"
    std::size_t newPrefixed;     // "(new_V2)_<name>"
};

// The length test comes first because sizes are unsigned and the subtraction would wrap for a
// shorter text. It is strict, so " FACTORY" with no name before it does not count.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The strict length test asks for at least one character after the prefix, so a bare "(new_V2)_"
// is not counted.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.size() > start.size() && text.compare(0, start.size(), start) == 0;
}

class InstrumentTableCountTest : public ::testing::TestWithParam<TableCounts>
{
};

TEST_P(InstrumentTableCountTest, HasTheRowsAndPackForms)
{
    const TableCounts& c = GetParam();
    const LegacyInstrumentTables& tables = c.tables();
    EXPECT_EQ(tables.ranges.size(), c.rows);
    EXPECT_EQ(tables.ignoredParameters.size(), c.ignored);
    const auto& packs = tables.factoryPacks;
    EXPECT_EQ(packs.size(), c.packs);
    // The set collapses equal names, so its size matches the list only when no pack is listed
    // twice.
    EXPECT_EQ(std::set<std::string>(packs.begin(), packs.end()).size(), packs.size());
    EXPECT_EQ(std::count(packs.begin(), packs.end(), "Templates"), 1);
    // count_if returns a signed number, hence the cast of the unsigned expected count.
    EXPECT_EQ(std::count_if(packs.begin(), packs.end(), [](auto& p) { return EndsWith(p, " FACTORY"); }),
              static_cast<long>(c.factorySuffixed));
    EXPECT_EQ(std::count_if(packs.begin(), packs.end(), [](auto& p) { return StartsWith(p, "(new_V2)_"); }),
              static_cast<long>(c.newPrefixed));
    // Linear mapping scales by the distance between the ends (7 in 0..35 gives 0.2), so a row with
    // equal or swapped ends has no usable span.
    for (const auto& [name, range] : tables.ranges)
        EXPECT_GT(range.max, range.min) << name;
}

// The last argument makes the instrument the test name suffix. GoogleTest accepts only letters,
// digits and underscores there and needs each suffix to be unique in the suite.
INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentTableCountTest,
                         ::testing::Values(TableCounts{"Pellow", GetPellowTables, 65, 1, 20, 12, 5},
                                           TableCounts{"Tessaly", GetTessalyTables, 27, 0, 12, 5, 6},
                                           TableCounts{"Ombrel", GetOmbrelTables, 44, 0, 18, 12, 5},
                                           TableCounts{"Dravik", GetDravikTables, 293, 1, 19, 8, 10},
                                           TableCounts{"Quorran", GetQuorranTables, 98, 0, 22, 12, 9}),
                         [](const ::testing::TestParamInfo<TableCounts>& info)
                         { return std::string(info.param.instrument); });

// One row picked from a table. The range is written as min, max, kind, quiet, so {-1, 1, 4, false}
// runs from -1 to 1, has kind 4 and is not quiet.
struct SpotRow
{
    const LegacyInstrumentTables& (*tables)();
    const char* name;
    ParamRange range;
};

class InstrumentSpotRowTest : public ::testing::TestWithParam<SpotRow>
{
};

TEST_P(InstrumentSpotRowTest, HoldsTheRow)
{
    const SpotRow& c = GetParam();
    const auto& ranges = c.tables().ranges;
    const auto row = ranges.find(c.name);
    // ASSERT ends the test when the row is missing; going on would dereference end().
    ASSERT_NE(row, ranges.end()) << c.name;
    EXPECT_EQ(row->second.min, c.range.min);
    EXPECT_EQ(row->second.max, c.range.max);
    EXPECT_EQ(row->second.kind, c.range.kind);
    EXPECT_EQ(row->second.quiet, c.range.quiet);
}

// Names are looked up as exact keys, odd spellings included: Patch2_MODULATION010_AMOUNT is
// expected with its extra zero.
INSTANTIATE_TEST_SUITE_P(Rows, InstrumentSpotRowTest,
                         ::testing::Values(SpotRow{GetPellowTables, "MODE_ZONE", {0, 2, 0, false}},
                                           SpotRow{GetPellowTables, "COURBE2_DEST", {0, 35, 1, true}},
                                           SpotRow{GetPellowTables, "COURBE1_START", {-1, 1, 4, false}},
                                           SpotRow{GetPellowTables, "PITCH_BEND_COARSE", {0, 1, 5, true}},
                                           SpotRow{GetPellowTables, "FINE_OSC3", {0, 1, 5, false}},
                                           SpotRow{GetTessalyTables, "WIDTH_OSC_TABLE3", {32, 127, 3, false}},
                                           SpotRow{GetTessalyTables, "CHORUS_TYPE", {0, 2, 2, false}},
                                           SpotRow{GetTessalyTables, "VS_LFO2_WAVE", {0, 4, 1, true}},
                                           SpotRow{GetOmbrelTables, "SWITCH_PAS16_SEQUENCEUR", {0, 2, 2, true}},
                                           SpotRow{GetOmbrelTables, "SET_PAS1_SEQUENCEUR", {0, 1, 5, true}},
                                           SpotRow{GetOmbrelTables, "PORTAMENTO_ON", {0, 1, 2, false}},
                                           SpotRow{GetDravikTables, "Patch2_MODULATION010_AMOUNT", {0, 1, 5, true}},
                                           SpotRow{GetDravikTables, "Patch8_MODULATION10_OUTPUT", {0, 38, 1, false}},
                                           SpotRow{GetDravikTables, "Patch1_MODULATION01_INPUT", {0, 13, 1, true}},
                                           SpotRow{GetDravikTables, "VOLUME_VOIE9", {0, 1, 5, true}},
                                           SpotRow{GetDravikTables, "ZONE4_SUP", {24, 120, 1, true}},
                                           SpotRow{GetDravikTables, "NUM_PATCH_VOIE8", {0, 7, 1, true}},
                                           SpotRow{GetQuorranTables, "TRANCHE1U_8", {0, 15, 1, false}},
                                           SpotRow{GetQuorranTables, "POLYPHONIE", {0, 1, 5, false}},
                                           SpotRow{GetQuorranTables, "TUNE_OSC9", {0, 1, 5, true}},
                                           SpotRow{GetQuorranTables, "CHOIX_KEYB_FILTRE3", {0, 1, 5, true}}));

// Guards against filling gaps by pattern. VOLUME_VOIE9 exists but PANORAMIQUE_VOIE9 must not, and
// the Patch2 amount is found under MODULATION010, not MODULATION10.
TEST(InstrumentTablesTest, NamesTheTextLeavesOutAreAbsent)
{
    EXPECT_EQ(GetDravikTables().ranges.count("Patch2_MODULATION10_AMOUNT"), 0u);
    EXPECT_EQ(GetDravikTables().ranges.count("PANORAMIQUE_VOIE9"), 0u);
    EXPECT_EQ(GetPellowTables().ranges.count("MODULATION09_OUTPUT"), 0u);
}

// SINE_OSC1 at 0, SINE_OSC2 at 5 and SYNCHRO_OSC3 at 14 fit five outputs per oscillator, with the
// filter next at 15. Two names may share an index, as PITCHBEND and FOOT_SWITCH do at 61. "None"
// gives -1, while "none", a number and the empty text give -2, which keeps no output apart from an
// unknown name.
TEST(OmbrelOutputsTest, IndexesFollowTheOutputList)
{
    const std::pair<const char*, int> cases[] = {{"OUTPUT_SINE_OSC1", 0},
                                                 {"OUTPUT_SAW_OSC2", 6},
                                                 {"OUTPUT_SINE_OSC2", 5},
                                                 {"OUTPUT_SYNCHRO_OSC3", 14},
                                                 {"OUTPUT_FILTER", 15},
                                                 {"OUTPUT_SINE_LFO", 39},
                                                 {"OUTPUT_TRIANGLE_LFO", 43},
                                                 {"OUTPUT_MOLETTE", 60},
                                                 {"OUTPUT_PITCHBEND", 61},
                                                 {"OUTPUT_FOOT_SWITCH", 61},
                                                 {"None", -1},
                                                 {"none", -2},
                                                 {"3.5", -2},
                                                 {"", -2}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(OmbrelOutputIndex(name), index) << name;
}

// Five codes per oscillator put OSC9_SYNCHRO at 8 * 5 + 4 = 44. The same sum gives 1 * 5 + 4 = 9
// for OSC2_SYNCHRO, but the expected code is 126, shared with OSC2_TRIGG, so this entry does not
// follow the pattern.
TEST(QuorranOutputCodesTest, HoldsTheCodesByRule)
{
    const auto& codes = GetQuorranOutputCodes();
    // Counts names, not distinct codes: TRIGG_CLAVIER and TRIGG_ON_CLAVIER both have 77.
    EXPECT_EQ(codes.size(), 160u);
    const std::pair<const char*, int> cases[] = {{"None", -1},
                                                 {"OUT_OSC1_SAW", 0},
                                                 {"OUT_OSC2_SYNCHRO", 126},
                                                 {"OUT_OSC9_SYNCHRO", 44},
                                                 {"OUT_FILT3_OUTPUT", 47},
                                                 {"OUT_ADSR_VCA1_OUTPUT", 49},
                                                 {"OUT_ADSR6_OUTPUT", 56},
                                                 {"OUT_SUPERMIXE_OUTPUT16", 72},
                                                 {"OUT_TRIGG_CLAVIER", 77},
                                                 {"OUT_TRIGG_ON_CLAVIER", 77},
                                                 {"OUT_TRIGG_OFF_CLAVIER", 78},
                                                 {"OUT_TRIGG_SUIVIT4", 82},
                                                 {"OUT_NOISE_PASSE_HAUT", 93},
                                                 {"OUT_LFO1_SIN", 94},
                                                 {"OUT_LFO2_SH", 103},
                                                 {"OUT_SEQUENCE_TRIGG_PAS8", 116},
                                                 {"OUT_LFO2_TRIGG", 124},
                                                 {"OUT_OSC2_TRIGG", 126},
                                                 {"OUT_OSC9_TRIGG", 133},
                                                 {"OUT_EXTERNE_RIGHT", 137},
                                                 {"OUT_TRIGG_INV_SUIVEUR4", 149},
                                                 {"OUT_MMV_RIGHT", 158}};
    // at() throws for a missing name, which fails the test.
    for (const auto& [name, code] : cases)
        EXPECT_EQ(codes.at(name), code) << name;
    // Gathers the codes in use, because the table is keyed by name. Code 9 is the place
    // OSC2_SYNCHRO leaves empty, and 48 is the gap between FILT3_OUTPUT at 47 and ADSR_VCA1_OUTPUT
    // at 49.
    std::set<int> used;
    for (const auto& entry : codes)
        used.insert(entry.second);
    EXPECT_EQ(used.count(9), 0u);
    EXPECT_EQ(used.count(48), 0u);
}
} // namespace
} // namespace Quindel
