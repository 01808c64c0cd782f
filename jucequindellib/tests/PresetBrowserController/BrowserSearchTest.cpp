/*
 * Runs searches through the controller and checks the rows found, the match marks of the filter
 * lists and the SQL text that goes to the log. Many expected values come from the command-line
 * SQLite program, which queries the same database with statements written for the test, so the
 * controller is not measured against itself. A test sets active names on the lists, calls Search()
 * or filterPresetList, and compares SortedResultKeys() or Matching() with the program's lines.
 * Where the statements themselves matter, a LogCapture is opened just before the call that should
 * produce them.
 */
#include "BrowserLists.h"

#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Names = std::vector<std::string>;

// The presets of the library carrying every one of the characteristics, as
// the command-line program finds them.
const std::string kCarryingBoth =
    "SELECT pc.preset_key FROM Preset_Characteristics pc JOIN Characteristics c ON c.key_id = pc.characteristic_key "
    "WHERE c.name IN ('Dark', 'Soft') GROUP BY pc.preset_key HAVING COUNT(*) = 2";

// The statement text of the one logged line that holds marker.
std::string LoggedStatement(const LogCapture& log, const std::string& marker)
{
    // One line must match, so a LogCapture has to be opened right before the search it is to see;
    // two searches in one capture fail here. With no line at all the text is empty, since there is
    // no front() to read.
    const std::vector<std::string> lines = log.Matching({"[execute] ", marker});
    EXPECT_EQ(1u, lines.size()) << marker;
    if (lines.empty())
        return {};
    // The mark with its space is 10 characters long, so the text starts at the statement itself.
    // Line ends are cut off so that callers can compare the tail exactly and add a semicolon.
    std::string statement = lines.front().substr(lines.front().find("[execute] ") + 10);
    while (!statement.empty() && (statement.back() == '\n' || statement.back() == '\r'))
        statement.pop_back();
    return statement;
}

// The names as the command-line program prints them, a line each.
std::string JoinLines(const Names& names)
{
    // The last name gets its newline too, so the text equals the program's whole output and the
    // order of the names is compared as well.
    std::string text;
    for (const std::string& name : names)
        text += name + "\n";
    return text;
}

class BrowserSearch : public testing::Test, public BrowserLists
{
};
} // namespace

TEST_F(BrowserSearch, TwoActiveCharacteristicsReturnExactlyThePresetsCarryingBoth)
{
    mCharacteristics.SetActiveNames({"Dark", "Soft"});
    Search();
    // The query keeps a preset only if both names are among its links: one with Dark alone forms a
    // group of one row and fails HAVING COUNT(*) = 2.
    const Names expected = CliLines(kCarryingBoth);
    ASSERT_EQ(10u, expected.size());
    EXPECT_EQ(expected, SortedResultKeys());

    // One of them alone is carried by twice as many.
    mCharacteristics.SetActiveNames({"Dark"});
    Search();
    EXPECT_EQ(20u, mController.GetResults().size());
}

TEST_F(BrowserSearch, MatchMarksOfEveryListFollowPresetsCarryingAllCharacteristics)
{
    mCharacteristics.SetActiveNames({"Dark", "Soft"});
    Search();
    // The presets carrying both carry nothing else, and all are of one type.
    EXPECT_EQ((Names{"Dark", "Soft"}), Matching(mCharacteristics));
    EXPECT_EQ(CliLines("SELECT DISTINCT t.name FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type WHERE "
                       "pi.key_id IN (" +
                       kCarryingBoth + ")"),
              Matching(mTypes));
    // The fixed name guards against both sides coming back empty, which the comparison before it
    // would accept.
    EXPECT_EQ((Names{"Lead"}), Matching(mTypes));
    EXPECT_EQ(CliLines("SELECT DISTINCT p.name FROM Preset_Id pi JOIN Packs p ON p.key_id = pi.pack WHERE "
                       "p.factory = 0 AND pi.key_id IN (" +
                       kCarryingBoth + ")"),
              Matching(mUserPacks));
    EXPECT_EQ(CliLines("SELECT DISTINCT i.name FROM Preset_Id pi JOIN Instruments i ON i.key_id = "
                       "pi.instrument_key WHERE pi.key_id IN (" +
                       kCarryingBoth + ")"),
              Matching(mInstruments));
}

TEST_F(BrowserSearch, ATypeListKeepsOnlyTypesUnderTheChosenPacksAndCharacteristics)
{
    const struct
    {
        Names mCharacteristics;
        // Ends the subselect's WHERE and may bring its own GROUP BY, so only the closing bracket
        // may follow it. A preset has one type and one pack, so its group has one row for each
        // characteristic found, and a count of 2 means both.
        const char* mCliCondition;
    } cases[] = {
        {{"Dark"}, "c.name = 'Dark'"},
        {{"Dark", "Acid"}, "c.name IN ('Dark', 'Acid') GROUP BY pi.key_id HAVING COUNT(*) = 2"},
    };
    for (const auto& c : cases)
    {
        mFactoryPacks.SetActiveNames({"Keys"});
        mCharacteristics.SetActiveNames(c.mCharacteristics);
        mTypes.SetActiveNames({"Pad"});
        Search();
        // The query leaves out the active type Pad: a list's marks tell what could be chosen under
        // the other lists' selections, whatever is chosen in the list itself.
        const Names expected =
            CliLines("SELECT DISTINCT t.name FROM Types t WHERE t.key_id IN (SELECT pi.type FROM Preset_Id pi JOIN "
                     "Packs p ON p.key_id = pi.pack JOIN Preset_Characteristics pc ON pc.preset_key = pi.key_id JOIN "
                     "Characteristics c ON c.key_id = pc.characteristic_key WHERE p.name = 'Keys' AND p.factory = 1 "
                     "AND " +
                     std::string(c.mCliCondition) + ")");
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected, Matching(mTypes)) << c.mCliCondition;
        // Ties the marks to the rows in both directions: if Pad is among the marked types there
        // must be rows, and if it is not there must be none, as Pad is the active type.
        EXPECT_EQ(std::find(expected.begin(), expected.end(), "Pad") == expected.end(),
                  mController.GetResults().empty());
        // The packs under the type and characteristics, whatever pack is active.
        EXPECT_EQ(CliLines("SELECT DISTINCT p.name FROM Packs p WHERE p.factory = 1 AND p.key_id IN (SELECT "
                           "pi.pack FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type JOIN Preset_Characteristics "
                           "pc ON pc.preset_key = pi.key_id JOIN Characteristics c ON c.key_id = "
                           "pc.characteristic_key WHERE t.name = 'Pad' AND " +
                           std::string(c.mCliCondition) + ")"),
                  Matching(mFactoryPacks))
            << c.mCliCondition;
    }
}

TEST_F(BrowserSearch, PartsJoinPackTypeInstrumentAndSearchTextAsTheProgramFindsThem)
{
    // Names of one kind widen the search and the kinds narrow it: either pack, either type, and
    // the one instrument. The two packs come from different lists but are alternatives to each
    // other. Two names hold a quote, which has to be doubled in SQL.
    mFactoryPacks.SetActiveNames({"Basics"});
    mUserPacks.SetActiveNames({"Joe's Pads"});
    mTypes.SetActiveNames({"Lead", "Kid's Keys"});
    mInstruments.SetActiveNames({"Corrix"});
    LogCapture log;
    mController.filterPresetList("preset 1", true, 1, false, 0, false);
    const std::string sql = LoggedStatement(log, "SELECT DISTINCT(pi.key_id),");
    EXPECT_NE(std::string::npos, sql.find(" WHERE (favorite='1') AND ( (pack="));
    EXPECT_NE(std::string::npos, sql.find(" LOWER(pi.name) LIKE LOWER('%preset 1%') "));
    EXPECT_EQ(1u, log.Matching({"Time to filterPresetList : "}).size());
    const Names expected = CliLines(
        "SELECT pi.key_id FROM Preset_Id pi JOIN Packs p ON p.key_id = pi.pack JOIN Types t ON t.key_id = pi.type "
        "JOIN Instruments i ON i.key_id = pi.instrument_key WHERE pi.favorite = 1 AND ((p.name = 'Basics' AND "
        "p.factory = 1) OR (p.name = 'Joe''s Pads' AND p.factory = 0)) AND t.name IN ('Lead', 'Kid''s Keys') AND "
        "i.name = 'Corrix' AND LOWER(pi.name) LIKE '%preset 1%'");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(expected, SortedResultKeys());
    for (const PresetResult& result : mController.GetResults())
    {
        EXPECT_TRUE(result.mPreset.mIsFavourite);
        EXPECT_EQ(7, result.mPreset.mInstrumentId);
        EXPECT_FALSE(result.mFilePath.empty());
        EXPECT_EQ(std::to_string(result.mKey), mLibrary.Key(result.mFilePath));
    }
}

TEST_F(BrowserSearch, OrderClauses)
{
    // The clauses show what the numbers mean: 1 is the name, 2 the type, 3 sd.name, 4 the
    // favourite mark, 5 the instrument and 6 the pack. A second number of 0 adds no second key. A
    // first number without a column, 9 or 0, drops the clause even when the second one is valid.
    const struct
    {
        std::int32_t mPrimary;
        bool mPrimaryDescending;
        std::int32_t mSecondary;
        bool mSecondaryDescending;
        const char* mOrder;
    } cases[] = {
        {1, false, 0, false, " ORDER BY LOWER(pi.name) ASC "}, // no second key
        {2, true, 1, false, " ORDER BY LOWER(t.name) DESC , LOWER(pi.name) ASC "},
        {6, false, 4, true, " ORDER BY LOWER(p.name) ASC , pi.favorite DESC "},
        {3, false, 5, false, " ORDER BY LOWER(sd.name) ASC , LOWER(i.name) ASC "},
        {9, false, 1, false, ""}, // an unknown primary column: no ORDER BY at all
        {0, true, 2, false, ""},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        mController.filterPresetList("", false, c.mPrimary, c.mPrimaryDescending, c.mSecondary, c.mSecondaryDescending);
        const std::string sql = LoggedStatement(log, "SELECT DISTINCT(pi.key_id),");
        const std::size_t order = sql.find(" ORDER BY ");
        EXPECT_EQ(c.mOrder, order == std::string::npos ? std::string() : sql.substr(order)) << c.mPrimary;
        // The rows come in the order the program gives them for the same text.
        std::string keys;
        for (const PresetResult& result : mController.GetResults())
            keys += std::to_string(result.mKey) + "|" + result.mPreset.mName + "\n";
        // The logged statement itself is run again, so rows with equal sort keys, and the cases
        // without ORDER BY, can be compared too. List mode separates the columns with a bar.
        const std::string cli = mLibrary.mTree.Cli(".mode list\n" + sql + ";");
        std::string expected;
        std::istringstream lines(cli);
        for (std::string line; std::getline(lines, line);)
        {
            // In 12|Glass|Pad, for example, the bars are at 2 and 8, so the key is the first 2
            // characters and the name the 8 - 2 - 1 = 5 after the bar. A name must not hold a bar
            // itself.
            const std::size_t first = line.find('|');
            expected +=
                line.substr(0, first) + "|" + line.substr(first + 1, line.find('|', first + 1) - first - 1) + "\n";
        }
        EXPECT_EQ(expected, keys) << c.mPrimary;
        EXPECT_EQ(40u, mController.GetResults().size());
    }
}

TEST_F(BrowserSearch, RefreshFillsTheSixListsInOrderThenSearchesAgain)
{
    mController.AddOrRenamePlaylist("Live", 0, false);
    mController.AddOrRenamePlaylist("Studio", 1, false);
    mTypes.SetActiveNames({"Bass"});
    // Sets the state the refresh has to keep: an active type, a text with a quote and a sort by
    // type. The log opens afterwards, so it holds none of this search's statements.
    mController.filterPresetList("mo's", false, 2, false, 0, false);
    LogCapture log;
    mController.RefreshResults();
    const std::string markers[] = {"SELECT DISTINCT p.name",         "SELECT DISTINCT p.name",
                                   "SELECT DISTINCT t.name",         "SELECT DISTINCT c.name",
                                   "SELECT DISTINCT Playlists.name", "SELECT DISTINCT i.name",
                                   "SELECT DISTINCT(pi.key_id),"};
    // The counter moves on only when a line holds the marker that is due, so it reaches the end
    // only if all seven statements come in this order; other lines in between are passed over. The
    // first two markers are alike, one for each pack list, and need two lines.
    std::size_t next = 0;
    for (const std::string& line : log.Matching({"[execute] "}))
        if (next < std::size(markers) && line.find(markers[next]) != std::string::npos)
            ++next;
    EXPECT_EQ(std::size(markers), next);

    // Every name of the instruments shown, whatever is active.
    EXPECT_EQ(mLibrary.mTree.Cli("SELECT DISTINCT p.name FROM Packs p JOIN Preset_Id pi ON pi.pack = p.key_id "
                                 "WHERE p.factory = 1 ORDER BY LOWER(p.name);"),
              JoinLines(ItemNames(mFactoryPacks)));
    EXPECT_EQ(mLibrary.mTree.Cli("SELECT DISTINCT t.name FROM Types t JOIN Preset_Id pi ON pi.type = t.key_id ORDER "
                                 "BY LOWER(t.name);"),
              JoinLines(ItemNames(mTypes)));
    EXPECT_EQ(mLibrary.mTree.Cli("SELECT DISTINCT c.name FROM Characteristics c JOIN Preset_Characteristics pc ON "
                                 "pc.characteristic_key = c.key_id ORDER BY LOWER(c.name);"),
              JoinLines(ItemNames(mCharacteristics)));
    EXPECT_EQ((Names{"Live", "Studio", " + "}), ItemNames(mPlaylists));
    EXPECT_EQ((Names{"Corrix", "Varn"}), ItemNames(mInstruments));
    // The last search ran again with its own text and sort.
    const std::string sql = LoggedStatement(log, "SELECT DISTINCT(pi.key_id),");
    EXPECT_NE(std::string::npos, sql.find("LIKE LOWER('%mo''s%')"));
    EXPECT_NE(std::string::npos, sql.find(" ORDER BY LOWER(t.name) ASC "));
    EXPECT_EQ(CliLines("SELECT pi.key_id FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type WHERE t.name = 'Bass' "
                       "AND LOWER(pi.name) LIKE '%mo''s%'"),
              SortedResultKeys());
}

TEST_F(BrowserSearch, ClearAllFiltersEmptiesEveryListsSelection)
{
    mFactoryPacks.SetActiveNames({"Keys"});
    mTypes.SetActiveNames({"Pad"});
    mCharacteristics.SetActiveNames({"Dark"});
    mInstruments.SetActiveNames({"Varn"});
    // The arguments ask for no text and no favourites, so a selection left behind, such as Varn,
    // would show as fewer than 40 rows.
    mController.ClearAllFilters("", false, 1, false, 0, false);
    for (const SmartFilledComponent* list :
         std::vector<const SmartFilledComponent*>{&mFactoryPacks, &mTypes, &mInstruments, &mCharacteristics})
        EXPECT_TRUE(list->GetActiveNames().empty()) << list->getName();
    EXPECT_EQ(40u, mController.GetResults().size());
}

TEST_F(BrowserSearch, InitResultsListsEveryPresetByNameWithRoomForMore)
{
    mController.InitResults();
    const std::vector<PresetResult>& results = mController.GetResults();
    ASSERT_EQ(40u, results.size());
    // A capacity of 45 leaves room to add five rows without the vector moving its contents, which
    // would invalidate references to them.
    EXPECT_GE(results.capacity(), 45u);
    EXPECT_TRUE(std::is_sorted(results.begin(), results.end(),
                               [](const PresetResult& a, const PresetResult& b) {
                                   return juce::String(a.mPreset.mName).toLowerCase() <
                                          juce::String(b.mPreset.mName).toLowerCase();
                               }));
    const PresetBrowserController::LastSearch& last = mController.GetLastSearch();
    // The search made here is stored as the last one, so a refresh after it repeats a search
    // without text, sorted by name.
    EXPECT_EQ("", last.mText);
    EXPECT_EQ(1, last.mPrimaryColumn);
    EXPECT_EQ(0, last.mSecondaryColumn);
}

TEST_F(BrowserSearch, ListsWithoutASelectionOfTheirOwnAreMarkedFromTheRowsFound)
{
    // A list without a part of its own hears the names of the rows the search
    // found, and the characteristics those the rows' presets carry. The
    // others ask the database: the lists with a selection and the instruments
    // (their part also holds the instruments shown).
    const std::string joins = "SELECT DISTINCT %s.name FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type JOIN "
                              "Packs p ON p.key_id = pi.pack JOIN Instruments i ON i.key_id = pi.instrument_key WHERE ";
    const auto names = [&](const char* alias, const std::string& condition)
    {
        std::string sql = joins;
        // The alias is put in before the condition is added, so the percent signs of a LIKE stay
        // as they are.
        sql.replace(sql.find("%s"), 2, alias);
        return CliLines(sql + condition);
    };
    const struct
    {
        const char* mText;
        bool mFavourites;
        Names mTypes;
        std::string mCondition;      // the whole search
        std::string mTypesCondition; // the search without the types' part
        Names mListStatements;
    } cases[] = {
        {"preset 1",
         false,
         {},
         "LOWER(pi.name) LIKE '%preset 1%'",
         "LOWER(pi.name) LIKE '%preset 1%'",
         {"SELECT DISTINCT i.name"}},
        {"", true, {}, "pi.favorite = 1", "pi.favorite = 1", {"SELECT DISTINCT i.name"}},
        {"preset",
         false,
         {"Lead"},
         "t.name = 'Lead' AND LOWER(pi.name) LIKE '%preset%'",
         "LOWER(pi.name) LIKE '%preset%'",
         {"SELECT DISTINCT i.name", "SELECT DISTINCT t.name"}},
    };
    for (const auto& c : cases)
    {
        mTypes.SetActiveNames(c.mTypes);
        LogCapture log;
        mController.filterPresetList(c.mText, c.mFavourites, 1, false, 0, false);
        Names statements;
        for (const std::string& line : log.Matching({"[execute] SELECT DISTINCT "}))
            if (line.find("SELECT DISTINCT(pi.key_id)") == std::string::npos)
                statements.push_back(line.substr(line.find("SELECT DISTINCT "), 22));
        // Each text was cut to 22 characters, the length of SELECT DISTINCT i.name, which leaves
        // just the list asked for. The vectors are compared in order, so the instruments must be
        // asked before the types.
        EXPECT_EQ(c.mListStatements, statements) << c.mText;
        // In the last case Lead is active, yet the types are marked from the search without it, so
        // that other types with a match show too.
        EXPECT_EQ(names("t", c.mTypesCondition), Matching(mTypes)) << c.mText;
        EXPECT_EQ(names("p", "p.factory = 1 AND " + c.mCondition), Matching(mFactoryPacks)) << c.mText;
        EXPECT_EQ(names("p", "p.factory = 0 AND " + c.mCondition), Matching(mUserPacks)) << c.mText;
        EXPECT_EQ(names("i", c.mCondition), Matching(mInstruments)) << c.mText;
        EXPECT_FALSE(Matching(mInstruments).empty()) << c.mText;
        EXPECT_EQ(CliLines("SELECT DISTINCT c.name FROM Characteristics c JOIN Preset_Characteristics pc ON "
                           "pc.characteristic_key = c.key_id WHERE pc.preset_key IN (SELECT pi.key_id FROM Preset_Id "
                           "pi JOIN Types t ON t.key_id = pi.type WHERE " +
                           c.mCondition + ")"),
                  Matching(mCharacteristics))
            << c.mText;
        EXPECT_FALSE(Matching(mCharacteristics).empty()) << c.mText;
    }
}

TEST_F(BrowserSearch, CharacteristicMarksFollowLinksChangedBetweenSearches)
{
    // The links are read once and again only after the rows changed: each
    // search tells how often it read them.
    const auto searchReadingLinks = [this]
    {
        LogCapture log;
        mController.filterPresetList("preset 1", false, 1, false, 0, false);
        return log.Matching({"[execute] ", "FROM Preset_Characteristics pc JOIN Characteristics c ON"}).size();
    };
    const std::string carried = "SELECT DISTINCT c.name FROM Characteristics c JOIN Preset_Characteristics pc ON "
                                "pc.characteristic_key = c.key_id WHERE pc.preset_key IN (SELECT pi.key_id FROM "
                                "Preset_Id pi WHERE LOWER(pi.name) LIKE '%preset 1%')";
    // The first search loads the links if they are not loaded yet, so its count is not checked;
    // the second must not read them again.
    searchReadingLinks();
    EXPECT_EQ(0u, searchReadingLinks());
    const Names before = Matching(mCharacteristics);
    ASSERT_EQ(CliLines(carried), before);
    // Airy must be absent before the change, or finding it afterwards would prove nothing.
    ASSERT_EQ(before.end(), std::find(before.begin(), before.end(), "Airy"));

    // One found preset takes a new characteristic, another loses all of its.
    ASSERT_FALSE(mController.GetResults().empty());
    const std::string first = std::to_string(mController.GetResults().front().mKey);
    const std::string last = std::to_string(mController.GetResults().back().mKey);
    ASSERT_EQ(0, mController.AddCharacteristics({"Airy"}));
    ASSERT_EQ(0, mController.linkPresetToCharacteristics({"Airy"}, first, true));
    ASSERT_EQ(0, mController.linkPresetToCharacteristics({}, last, true));
    // Two changes to the links cost one reading, because they are read again at the next search
    // and not once for each change.
    EXPECT_EQ(1u, searchReadingLinks());
    const Names after = Matching(mCharacteristics);
    EXPECT_EQ(CliLines(carried), after);
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), "Airy"));
}
