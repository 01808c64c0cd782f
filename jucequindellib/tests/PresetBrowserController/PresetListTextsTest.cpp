/*
 * Pins the exact SQL of the preset, pack and type lists and checks that the controller runs it. A
 * table holds filter values next to the five texts they must produce. One test compares the query
 * builders with these texts; a second gives the texts to the command-line program and compares its
 * answers with the controller's lists. Statements are matched as whole strings, so the doubled and
 * tripled blanks are part of the expectation. Two plain tests at the end cover the sort clause and
 * the query for pack names alone.
 */
#include "PresetLibrary.h"
#include "ThreadLogCapture.h"

#include "PresetBrowser/DatabaseQueries.h"
#include "PresetBrowser/PresetListQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// The case table is put together from these strings, so they must stay above it: such constants
// are initialised in the order of their definition. In this query t stands for Packs, in the type
// queries for Types; a pack condition therefore reads t.factory here and p.factory in
// kTypesOfPack.
const std::string kPackNames = "SELECT DISTINCT(t.name) FROM Packs t  INNER JOIN Preset_Id pi ON pi.pack = t.key_id ";
const std::string kTypeNames = "SELECT DISTINCT(t.name) FROM Types t  INNER JOIN Preset_Id pi ON pi.type = t.key_id ";
const std::string kTypesOfPack = "SELECT DISTINCT(t.name) FROM Types t INNER JOIN Preset_Id pi ON pi.type = t.key_id "
                                 "INNER JOIN Packs p ON pi.pack = p.key_id ";
const std::string kJoin = " INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
const std::string kNameOrder = " ORDER BY LOWER(t.name) ASC";

// Mode 2 and instrument 20 leave their condition out. Factory kind 0 turns into factory = 1, kind
// 1 into factory = 0, and kind 2 adds no condition.
struct TextCase
{
    std::int32_t mMode;
    std::uint32_t mInstrument;
    std::int32_t mFactoryKind;
    std::string mPack;
    std::string mType;
    std::string mListWhere;
    std::string mFilteredWhere;
    std::string mPackNames;
    std::string mTypeNames;
    std::string mTypesOfPack;
};

// The filtered list of the second row holds only preset 17, that of the third only preset 39, and
// that of the fourth presets 3, 7 and 27. The last row has unusual values: mode -1 is written like
// any other and matches no preset, while kind 5 means factory in the filtered condition but no
// restriction for the pack names.
const TextCase kTextCases[] = {
    {2, 20, 2, "", "", "", "", kPackNames + kNameOrder, kTypeNames + kNameOrder, kTypesOfPack + kNameOrder},
    {0, 7, 1, "Joe's Pads", "Pad", " WHERE   pi.mode =0 AND  pi.instrument_key =7",
     " WHERE  p.name = 'Joe''s Pads' AND  p.factory = 0 AND t.name = 'Pad'  AND   pi.mode =0 AND  pi.instrument_key =7",
     kPackNames + kJoin + " WHERE  pi.mode =0 AND  pi.instrument_key =7 AND t.factory = 0" + kNameOrder,
     kTypeNames + kJoin + " WHERE  pi.mode =0 AND  pi.instrument_key =7" + kNameOrder,
     kTypesOfPack + kJoin +
         " WHERE  p.name = 'Joe''s Pads' AND  p.factory = 0 AND   pi.mode =0 AND  pi.instrument_key =7" + kNameOrder},
    {1, 8, 0, "O'Brien", "", " WHERE   pi.mode =1 AND  pi.instrument_key =8",
     " WHERE  p.name = 'O''Brien' AND  p.factory = 1 AND   pi.mode =1 AND  pi.instrument_key =8",
     kPackNames + kJoin + " WHERE  pi.mode =1 AND  pi.instrument_key =8 AND t.factory = 1" + kNameOrder,
     kTypeNames + kJoin + " WHERE  pi.mode =1 AND  pi.instrument_key =8" + kNameOrder,
     kTypesOfPack + kJoin +
         " WHERE  p.name = 'O''Brien' AND  p.factory = 1 AND   pi.mode =1 AND  pi.instrument_key =8" + kNameOrder},
    {2, 20, 0, "Basics", "Kid's Keys", "", " WHERE  p.name = 'Basics' AND  p.factory = 1 AND t.name = 'Kid''s Keys' ",
     kPackNames + " WHERE t.factory = 1" + kNameOrder, kTypeNames + kNameOrder,
     kTypesOfPack + " WHERE  p.name = 'Basics' AND  p.factory = 1" + kNameOrder},
    {-1, 7, 5, "", "Lead", " WHERE   pi.mode =-1 AND  pi.instrument_key =7",
     " WHERE  p.factory = 1 AND t.name = 'Lead'  AND   pi.mode =-1 AND  pi.instrument_key =7",
     kPackNames + kJoin + " WHERE  pi.mode =-1 AND  pi.instrument_key =7" + kNameOrder,
     kTypeNames + kJoin + " WHERE  pi.mode =-1 AND  pi.instrument_key =7" + kNameOrder,
     kTypesOfPack + kJoin + " WHERE  p.factory = 1 AND   pi.mode =-1 AND  pi.instrument_key =7" + kNameOrder},
};

// The line feed at the end of an answer adds no entry, and an empty answer gives an empty list,
// equal to a controller list without rows.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The second column of each line of the command-line program's answer.
std::vector<std::string> SecondColumns(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string& line : Lines(text))
    {
        const auto first = line.find('|');
        // In "4|Lead|7" the bars are at 1 and 6, so four characters from position 2 are taken. A
        // name with a bar in it would be cut short.
        names.push_back(line.substr(first + 1, line.find('|', first + 1) - first - 1));
    }
    return names;
}

std::vector<std::string> Names(const std::vector<PresetDataId>& presets)
{
    std::vector<std::string> names;
    for (const PresetDataId& preset : presets)
        names.push_back(preset.mName);
    return names;
}

// The text must be passed without the closing semicolon, which the tests add only for the
// command-line program.
bool Ran(const ThreadLogCapture& log, const std::string& sql)
{
    const std::vector<std::string> statements = log.Statements();
    return std::find(statements.begin(), statements.end(), sql) != statements.end();
}

class PresetListTexts : public testing::TestWithParam<TextCase>
{
protected:
    // Must be declared before the reference below, which is bound to its controller. Each case of
    // each test gets a library of its own.
    PresetLibrary mLibrary;
    PresetBrowserController& mController = *mLibrary.mController;
};
} // namespace

TEST_P(PresetListTexts, EachBuilderWritesItsExactText)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.mListWhere, PresetListWhere(c.mMode, c.mInstrument));
    EXPECT_EQ(c.mFilteredWhere, FilteredPresetListWhere(c.mMode, c.mPack, c.mFactoryKind, c.mType, c.mInstrument));
    EXPECT_EQ(c.mPackNames, DistinctNamesQuery("Packs", c.mMode, c.mInstrument, "pack", "factory",
                                               PackNamesFilterValue(c.mFactoryKind)));
    // With no filter column given, the factory kind has no influence on the type names.
    EXPECT_EQ(c.mTypeNames, DistinctNamesQuery("Types", c.mMode, c.mInstrument, "type", "", ""));
    EXPECT_EQ(c.mTypesOfPack, TypeNamesOfPackQuery(c.mMode, c.mPack, c.mFactoryKind, c.mInstrument));
}

TEST_P(PresetListTexts, TheListsRunTheTextsAndAgreeWithTheCommandLine)
{
    const TextCase& c = GetParam();
    ThreadLogCapture log;

    const std::string listSql = kPresetIdentityQuery + c.mListWhere + " ORDER BY LOWER(pi.name) ASC";
    EXPECT_EQ(SecondColumns(mLibrary.mTree.Cli(listSql + ";")),
              Names(mController.GetPresetList(c.mMode, c.mInstrument)));
    // Besides the list itself, a count over the same joins and condition is expected; Ran does not
    // tell which came first.
    EXPECT_TRUE(Ran(log, "SELECT COUNT(pi.key_id) " + kPresetIdentityFrom + kPresetIdentityJoins + c.mListWhere));
    EXPECT_TRUE(Ran(log, listSql));

    // The order is by type alone, so presets of one type have no defined order among themselves.
    // The comparison relies on both sides running the same statement on the same data.
    const std::string filteredSql = kPresetIdentityQuery + c.mFilteredWhere + " ORDER BY LOWER(t.name) ASC";
    EXPECT_EQ(SecondColumns(mLibrary.mTree.Cli(filteredSql + ";")),
              Names(mController.GetFilteredPresetList(c.mMode, c.mPack, c.mFactoryKind, c.mType, c.mInstrument)));
    EXPECT_TRUE(Ran(log, filteredSql));

    EXPECT_EQ(Lines(mLibrary.mTree.Cli(c.mPackNames + ";")),
              mController.GetPackNames(c.mFactoryKind, c.mMode, c.mInstrument));
    EXPECT_EQ(Lines(mLibrary.mTree.Cli(c.mTypeNames + ";")), mController.GetTypeNames(c.mMode, c.mInstrument));
    EXPECT_EQ(Lines(mLibrary.mTree.Cli(c.mTypesOfPack + ";")),
              mController.GetTypeNamesOfPack(c.mMode, c.mPack, c.mFactoryKind, c.mInstrument));
    for (const std::string& sql : {c.mPackNames, c.mTypeNames, c.mTypesOfPack})
        EXPECT_TRUE(Ran(log, sql)) << sql;
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetListTexts, testing::ValuesIn(kTextCases));

TEST(PresetListOrder, SixSortColumnsAndAnOptionalSecondOne)
{
    // Columns 1 to 6 are known. An unknown first column drops the whole clause, even before a
    // valid second one (0, then 1), while an unknown second column (9) is merely left off. The
    // favourite flag is sorted as stored, names in lower case.
    const struct
    {
        std::int32_t mColumn;
        bool mDescending;
        std::int32_t mSecond;
        bool mSecondDescending;
        const char* mClause;
    } cases[] = {
        {4, true, 0, false, " ORDER BY pi.favorite DESC "},
        {0, false, 1, true, ""},
        {7, true, 2, false, ""},
        {1, false, 6, true, " ORDER BY LOWER(pi.name) ASC , LOWER(p.name) DESC "},
        {2, true, 3, false, " ORDER BY LOWER(t.name) DESC , LOWER(sd.name) ASC "},
        {5, false, 9, true, " ORDER BY LOWER(i.name) ASC "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mClause, BuildOrderClause(c.mColumn, c.mDescending, c.mSecond, c.mSecondDescending)) << c.mColumn;
}

TEST(PresetListPacks, TheFactoryKindOfThePackNamesByFactory)
{
    // The kind runs opposite to the column: kind 0 asks for packs stored with factory = 1.
    EXPECT_EQ("SELECT name FROM Packs WHERE factory = 1", PackNamesByFactoryQuery(0));
    EXPECT_EQ("SELECT name FROM Packs WHERE factory = 0", PackNamesByFactoryQuery(1));
    EXPECT_EQ("SELECT name FROM Packs ", PackNamesByFactoryQuery(2));
}
