// The lists' statements: their names queries and their parts of the search
// condition, run on a database the complete update filled, and read back by
// the sqlite3 command-line program.
#include "FilterListSupport.h"
#include "PresetLibrary.h"

#include "PresetBrowser/Components/EditableSmartFilledComponent.h"
#include "PresetBrowser/Components/FilterCharacteristicsHolder.h"
#include "PresetBrowser/Components/SmartFilledComponent.h"
#include "PresetBrowser/RowReaders.h"
#include "PresetBrowser/SqlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
using Quindel::Testing::PresetLibrary;

// The aliases t, i, p and sd are the ones the lists' queries and conditions refer to. The text has
// no blank at either end, so whoever appends a WHERE must supply one.
constexpr const char* kJoins = "INNER JOIN Types t ON t.key_id = pi.type INNER JOIN Instruments i ON i.key_id = "
                               "pi.instrument_key INNER JOIN Packs p ON p.key_id = pi.pack INNER JOIN Sound_Designers "
                               "sd ON sd.key_id = pi.sound_designer";

// getline drops the newline and yields no empty entry for the one that ends the output:
// "Bass\nLead\n" gives two names and an empty output gives none. The result can thus be compared
// directly with the vector from RunNames.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Gives each test two ways into the same database: the controller's own connection, and the
// command-line program as an independent reference for the expected values.
class FilterQueries : public ::testing::Test
{
protected:
    PresetBrowserController& Controller() { return *mLibrary.mController; }
    std::string Cli(const std::string& sql) const { return mLibrary.mTree.Cli(sql + ";"); }
    std::string KeyOf(const std::string& table, const std::string& name) const
    {
        // The quotes are escaped because names such as "Kid's Keys" are looked up here. The name
        // must match a single row: with the newlines erased, the keys 3 and 7 would come back as
        // "37". A name without a row gives an empty text.
        std::string key = Cli("SELECT key_id FROM " + table + " WHERE name = '" + EscapeSqlQuotes(name) + "'");
        key.erase(std::remove(key.begin(), key.end(), '\n'), key.end());
        return key;
    }
    // The names the list's query finds, run by the controller's connection.
    std::vector<std::string> RunNames(const std::string& sql)
    {
        std::vector<std::string> names;
        // ReadValueList receives the vector through the untyped pointer, so the argument must be
        // the address of a vector of strings. Zero is SQLite's success code; on failure the
        // statement itself is printed.
        EXPECT_EQ(Controller().GetPresetDatabase().GetDatabase().execute(sql, ReadValueList, &names), 0) << sql;
        return names;
    }

    PresetLibrary mLibrary;
};

TEST_F(FilterQueries, NamesQueriesOfTheThreeKinds)
{
    SmartFilledComponentAttribute packs = TypesAttribute();
    packs.mTable = "Packs";
    packs.mColumn = "pack";
    packs.mFilterColumn = "factory";
    packs.mFilterValue = "1";
    SmartFilledComponent factoryPacks("Factory Packs Filter", packs, &Controller());
    // With an empty condition the query brings its own WHERE for the filter column. The blanks on
    // both sides of the condition's place remain, hence the two in a row.
    EXPECT_EQ(factoryPacks.GetItemsQuery("", "p"),
              "SELECT DISTINCT p.name FROM Preset_Id pi  WHERE p.factory = 1 ORDER BY LOWER(p.name) ASC")
        << "two blanks before WHERE";
    // Here the condition already holds a WHERE, so the filter is added with AND; a second WHERE
    // would not be valid SQL.
    EXPECT_EQ(factoryPacks.BuildNamesQuery("JOIN x WHERE y", "p"),
              "SELECT DISTINCT p.name FROM Preset_Id pi JOIN x WHERE y AND p.factory = 1 ORDER BY LOWER(p.name) ASC");
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    EXPECT_EQ(types.GetItemsQuery("c", "t"), "SELECT DISTINCT t.name FROM Preset_Id pi c ORDER BY LOWER(t.name) ASC");
    FilterCharacteristicsHolder characteristics("Characteristics Filter", TypesAttribute(), &Controller());
    // A preset can carry several characteristics, so there is no column of Preset_Id to join on.
    // The condition picks the presets in an inner select, and their keys then lead through the
    // link table to the names.
    EXPECT_EQ(characteristics.GetItemsQuery("cond", "c"),
              "SELECT DISTINCT c.name FROM (SELECT pi.Name AS pName, pi.key_id AS pKey FROM Preset_Id pi cond) AS res "
              "JOIN Preset_Characteristics pc ON res.pKey = pc.preset_key JOIN Characteristics c ON "
              "pc.characteristic_key = c.key_id ORDER BY LOWER(c.name) ASC");
}

TEST_F(FilterQueries, NamesQueriesFindWhatTheCommandLineFinds)
{
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    const std::string condition = std::string(kJoins) + " WHERE (pi.instrument_key IN (8))";
    // The expected side reaches the names by a shorter statement with only the Types join. They
    // agree only if the additional joins to instruments, packs and designers lose no type of
    // instrument 8.
    EXPECT_EQ(RunNames(types.GetItemsQuery(condition, "t")),
              Lines(Cli("SELECT DISTINCT t.name FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type WHERE "
                        "pi.instrument_key = 8 ORDER BY LOWER(t.name)")));
    FilterCharacteristicsHolder characteristics("Characteristics Filter", TypesAttribute(), &Controller());
    const std::vector<std::string> found = RunNames(characteristics.GetItemsQuery(condition, "c"));
    EXPECT_EQ(found, Lines(Cli("SELECT DISTINCT c.name FROM Preset_Characteristics pc JOIN Characteristics c ON "
                               "c.key_id = pc.characteristic_key JOIN Preset_Id pi ON pi.key_id = pc.preset_key "
                               "WHERE pi.instrument_key = 8 ORDER BY LOWER(c.name)")));
    // Two empty results would also compare equal, so this makes sure that the comparison above had
    // something to compare.
    EXPECT_FALSE(found.empty());
}

TEST_F(FilterQueries, TwoActiveTypesGiveTheirKeysJoined)
{
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    types.SetItems({"Bass", "Kid's Keys", "Lead", "Pad"}, false, false);
    EXPECT_EQ(types.BuildOrCondition(), "") << "nothing active";
    types.SetActiveNames({"Lead", "Kid's Keys"});
    const std::string lead = KeyOf("Types", "Lead");
    const std::string kids = KeyOf("Types", "Kid's Keys");
    // Either order of the two keys is accepted. With keys 3 and 7, " OR " may give "(type=3 OR
    // type=7)" or "(type=7 OR type=3)"; the joiner and the single pair of brackets are fixed.
    for (const std::string joiner : {" OR ", " AND "})
    {
        const std::string condition = types.BuildCondition(joiner);
        EXPECT_TRUE(condition == "(type=" + lead + joiner + "type=" + kids + ")" ||
                    condition == "(type=" + kids + joiner + "type=" + lead + ")")
            << condition;
    }
}

TEST_F(FilterQueries, NamesGoneFromTheTableAreLeftOut)
{
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    // No items were set, so active names need no matching item. The keys are looked up in the
    // table when the condition is built, and a name without a row adds nothing.
    types.SetActiveNames({"Lead", "Vanished"});
    EXPECT_EQ(types.BuildOrCondition(), "(type=" + KeyOf("Types", "Lead") + ")");
    types.SetActiveNames({"Vanished"});
    // When no key is left the whole condition is empty, without a pair of empty brackets that
    // would break the search statement.
    EXPECT_EQ(types.BuildOrCondition(), "");
}

TEST_F(FilterQueries, TheFilterValueNarrowsTheKeys)
{
    // "Basics" is a factory and a user pack: the factory list finds one key.
    SmartFilledComponentAttribute packs = TypesAttribute();
    packs.mTable = "Packs";
    packs.mColumn = "pack";
    packs.mFilterColumn = "factory";
    packs.mFilterValue = "0";
    SmartFilledComponent userPacks("User Packs Filter", packs, &Controller());
    userPacks.SetActiveNames({"Basics"});
    // The name alone matches two rows, so KeyOf would run both keys together; the query here adds
    // the factory value. The at() throws, and so fails the test, if the pack is missing.
    const std::string key = Lines(Cli("SELECT key_id FROM Packs WHERE name = 'Basics' AND factory = 0")).at(0);
    EXPECT_EQ(userPacks.BuildOrCondition(), "(pack=" + key + ")");
}

// The toy that ORs the characteristics, or forgets the count, fails here.
TEST_F(FilterQueries, TwoActiveCharacteristicsFindThePresetsCarryingBoth)
{
    FilterCharacteristicsHolder characteristics("Characteristics Filter", TypesAttribute(), &Controller());
    characteristics.SetActiveNames({"Soft", "Dark"});
    const std::string condition = characteristics.BuildAndCondition();
    // The names appear as Dark, Soft although they were set as Soft, Dark. One join with an IN
    // list serves both names, so the text alone finds presets that carry either of them.
    EXPECT_EQ(condition, "JOIN Preset_Characteristics pc0 ON pi.key_id = pc0.preset_key JOIN Characteristics c0 ON "
                         "pc0.characteristic_key = c0.key_id WHERE c0.name IN ( 'Dark' , 'Soft' )");
    // The count turns "either" into "both". A preset gives one row for each active name it
    // carries: with Dark alone it counts 1 and is dropped, with Dark and Soft it counts 2, the
    // active count, and stays. Its other characteristics do not count, since the IN list has
    // already removed them.
    const std::string search =
        "SELECT DISTINCT(pi.key_id) FROM Preset_Id pi " + condition +
        " GROUP BY pi.key_id  HAVING COUNT(pi.key_id) = " + std::to_string(characteristics.GetActiveCount()) +
        " ORDER BY pi.key_id";
    std::vector<std::string> found;
    ASSERT_EQ(Controller().GetPresetDatabase().GetDatabase().execute(search, ReadValueList, &found), 0);
    // The reference takes the presets of each name separately and intersects them, so it shares
    // neither the IN list nor the counting with the statement under test. Both sides sort by
    // preset key, which the comparison of vectors needs.
    const std::vector<std::string> both =
        Lines(Cli("SELECT preset_key FROM Preset_Characteristics WHERE characteristic_key = (SELECT key_id FROM "
                  "Characteristics WHERE name = 'Dark') INTERSECT SELECT preset_key FROM Preset_Characteristics WHERE "
                  "characteristic_key = (SELECT key_id FROM Characteristics WHERE name = 'Soft') ORDER BY 1"));
    EXPECT_EQ(found, both);
    EXPECT_EQ(found.size(), 10u) << "every fourth preset carries Dark and Soft";
    EXPECT_EQ(Lines(Cli(search)), both) << "the same text in the command-line program";
}

TEST_F(FilterQueries, HostileActiveNamesStayTexts)
{
    // The table names and two row counts are joined into one text, to be compared after all the
    // names have been through the lists.
    const std::string before = Cli("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name") +
                               Cli("SELECT COUNT(*) FROM Preset_Id") + Cli("SELECT COUNT(*) FROM Types");
    // The names hold quotes that could end a literal, the LIKE wildcards and a two-byte UTF-8
    // letter. The n after the last escape is not a hex digit, so the escape ends before it.
    const std::vector<std::string> corpus = {
        "x'); DROP TABLE Preset_Id; --", "' OR '1'='1", "Kid's Keys", "%", "_", "Gr\xC3\xBCn"};
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    FilterCharacteristicsHolder characteristics("Characteristics Filter", TypesAttribute(), &Controller());
    for (const std::string& name : corpus)
    {
        types.SetActiveNames({name});
        characteristics.SetActiveNames({name});
        const std::string condition = types.BuildOrCondition();
        // "Kid's Keys" is the one name here with a row in Types, so it alone gives a key; the
        // others give an empty condition.
        EXPECT_EQ(condition, name == "Kid's Keys" ? "(type=" + KeyOf("Types", name) + ")" : "") << name;
        std::vector<std::string> found;
        // The characteristics condition carries the name itself instead of a key, so each name
        // really reaches the statement. It must run without an error and match no preset, "Kid's
        // Keys" included, as that is a type and not a characteristic.
        EXPECT_EQ(Controller().GetPresetDatabase().GetDatabase().execute("SELECT pi.key_id FROM Preset_Id pi " +
                                                                             characteristics.BuildAndCondition(),
                                                                         ReadValueList, &found),
                  0)
            << name;
        EXPECT_TRUE(found.empty()) << name;
    }
    EXPECT_EQ(Cli("PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(Cli("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name") +
                  Cli("SELECT COUNT(*) FROM Preset_Id") + Cli("SELECT COUNT(*) FROM Types"),
              before);
}

TEST_F(FilterQueries, ListsFilledFromTheirQueryShowTheDatabaseNames)
{
    SmartFilledComponent types("Types Filter", TypesAttribute(), &Controller());
    types.setSize(300, 10);
    types.InitAfterAllGUILoaded(nullptr);
    // Without a WHERE the query finds the types that at least one preset uses, while the expected
    // side below reads the whole table. They agree only because no type in this database is
    // without a preset.
    const std::vector<std::string> names = RunNames(types.GetItemsQuery(kJoins, "t"));
    types.SetItems(names, false, false);
    types.SetMatchingNames(names);
    EXPECT_EQ(VisibleNames(types), Lines(Cli("SELECT name FROM Types ORDER BY LOWER(name)")));
}

TEST_F(FilterQueries, AnEditableCharacteristicsListCreatesTheTypedCharacteristic)
{
    SmartFilledComponentAttribute attribute = TypesAttribute();
    attribute.mTable = "Characteristics";
    attribute.mColumn = "";
    EditableSmartFilledComponent list("Characteristics Edit", attribute, &Controller());
    list.SetItems({"Dark", "Soft"}, true, false);
    list.CreateEntry("Bright'n");
    // The doubled quote is SQL's way of writing the single one in the typed name. A count of 1
    // shows that the row was created, and not twice.
    EXPECT_EQ(Cli("SELECT COUNT(*) FROM Characteristics WHERE name = 'Bright''n'"), "1\n");
    EXPECT_EQ(list.GetActiveNames(), (std::vector<std::string>{"Bright'n"}));
    // The new item follows Dark and Soft at 0 and 1, and the add item stays last at 3.
    EXPECT_EQ(list.GetItemName(2), "Bright'n");
    EXPECT_EQ(list.GetItemName(3), SmartFilledComponent::kAddItemText);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
