/*
 * Searches with texts full of quotes, SQL and LIKE signs and compares the rows found with those of
 * an independent query, mainly one that Python's sqlite3 module runs with the text as a bound
 * parameter. The fixture stores one preset for each text, so there is something to find. The
 * tables' state is taken before and after, to show that no text was run as SQL. Two further tests
 * search while another process holds the write lock, and use a controller whose SQLite functions
 * are not loaded. Running them takes python3 and the command-line SQLite program.
 */
#include "BrowserLists.h"
#include "DatabaseFolder.h"

#include "PresetBrowser/Database.h"
#include "PresetBrowser/SqlText.h"
#include "SqliteCli.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
using Names = std::vector<std::string>;

// Texts that would change a statement built without care, and texts whose
// characters mean something to LIKE.
const Names kCorpus = {
    "x'); DROP TABLE Preset_Id; --", "' OR '1'='1", "O''Neil's \"q\"", "50%", "a_b", "%", "_", "Ünïcödé ☃"};

// Python's sqlite3 module runs the query with the text as a bound parameter.
const char* const kPythonCheck = R"py(import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
text = open(sys.argv[2], encoding='utf-8').read()
if sys.argv[3] == 'search':
    rows = con.execute("SELECT pi.key_id FROM Preset_Id pi WHERE pi.instrument_key IN (7, 8) AND "
                       "LOWER(pi.name) LIKE LOWER(?)", ('%' + text + '%',))
else:
    rows = con.execute("SELECT pi.key_id FROM Preset_Id pi JOIN " + sys.argv[3] + " x ON x.key_id = pi." +
                       sys.argv[4] + " WHERE x.name = ?", (text,))
print('\n'.join(sorted(str(row[0]) for row in rows)))
)py";

class BrowserSearchSafety : public testing::Test, public BrowserLists
{
protected:
    BrowserSearchSafety()
    {
        // Presets named, typed, packed and characterised by every text.
        for (std::size_t n = 0; n < kCorpus.size(); ++n)
        {
            // The text serves as pack, type, characteristic and start of the name, and each text
            // is used for one preset only, so a search by type, pack or characteristic must find
            // exactly one row. Instrument 7 is one of the two that the script's search covers.
            PresetDataId id = PresetTree::MakeId(7, kCorpus[n], kCorpus[n] + " preset", false, "Ana");
            id.mType = kCorpus[n];
            id.mCharacteristics = {kCorpus[n]};
            EXPECT_NE(0, mController.UpdatePreset(id, mLibrary.mTree.PresetsRoot() + "/corpus/" + std::to_string(n), 1,
                                                  true));
        }
        mController.RefreshResults();
        WriteFile(mLibrary.mTree.mRoot / "check.py", kPythonCheck);
    }

    // Python's keys for the text, sorted as texts.
    Names PythonKeys(const std::string& text, const std::string& table, const std::string& column) const
    {
        const std::string textPath = mLibrary.mTree.mRoot / "text.txt";
        // The text goes to the script in a file because its quotes would end the quoting of the
        // shell command. Table and column are pasted in bare and must be plain words; for a search
        // the column is empty and the script does not read it.
        WriteFile(textPath, text);
        const std::string command = "python3 '" + std::string(mLibrary.mTree.mRoot / "check.py") + "' '" +
                                    mLibrary.mTree.DatabasePath() + "' '" + textPath + "' " + table + " " + column;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
            output.append(buffer, read);
        // A script that failed prints no keys, which would look like a search without matches; its
        // exit status tells the two apart.
        EXPECT_EQ(0, ::pclose(pipe)) << command;
        std::istringstream lines(output);
        Names keys;
        // Without matches the script still prints one empty line, which must not become a key.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                keys.push_back(line);
        return keys;
    }

    // The tables with their row counts, and the integrity check's answer.
    std::string DatabaseState() const
    {
        std::string state = mLibrary.mTree.Cli("PRAGMA integrity_check;");
        for (const std::string& table : CliLines("SELECT name FROM sqlite_master WHERE type = 'table'"))
            state += table + " " + mLibrary.mTree.Cli("SELECT COUNT(*) FROM " + table + ";");
        return state;
    }
};
} // namespace

TEST_F(BrowserSearchSafety, HostileSearchTextsChangeNoStatementAndMatchTheBoundQuery)
{
    const std::string before = DatabaseState();
    ASSERT_EQ(0u, before.find("ok\n"));
    EXPECT_EQ(10u, CliLines("SELECT name FROM sqlite_master WHERE type = 'table'").size());
    for (const std::string& text : kCorpus)
    {
        // The script leaves LIKE's own signs in force: the text % matches every preset of
        // instruments 7 and 8, and the _ in a_b stands for any one character. The controller must
        // find the same rows.
        mController.filterPresetList(text, false, 1, false, 0, false);
        const Names expected = PythonKeys(text, "search", "");
        EXPECT_FALSE(expected.empty()) << text;
        EXPECT_EQ(expected, SortedResultKeys()) << text;
    }
    EXPECT_EQ(before, DatabaseState());
}

TEST_F(BrowserSearchSafety, HostileActiveNamesChangeNoStatementAndMatchTheBoundQuery)
{
    const std::string before = DatabaseState();
    for (const std::string& text : kCorpus)
    {
        const struct
        {
            SmartFilledComponent& mList;
            const char* mTable;
            const char* mColumn;
        } lists[] = {{mTypes, "Types", "type"}, {mUserPacks, "Packs", "pack"}};
        for (const auto& list : lists)
        {
            list.mList.SetActiveNames({text});
            Search();
            EXPECT_EQ(PythonKeys(text, list.mTable, list.mColumn), SortedResultKeys()) << text << " " << list.mTable;
            EXPECT_EQ(1u, mController.GetResults().size()) << text;
            // A selection left here would narrow the search for the next text: its type together
            // with this text's pack fits no preset.
            list.mList.ClearSelection();
        }
        mCharacteristics.SetActiveNames({text});
        Search();
        // The script joins a table straight to a column of Preset_Id, but characteristics hang on
        // a link table, so the command-line program answers here.
        EXPECT_EQ(CliLines("SELECT pc.preset_key FROM Preset_Characteristics pc JOIN Characteristics c ON c.key_id = "
                           "pc.characteristic_key WHERE c.name = '" +
                           EscapeSqlQuotes(text) + "'"),
                  SortedResultKeys())
            << text;
        EXPECT_EQ(1u, mController.GetResults().size()) << text;
        EXPECT_EQ((Names{text}), Matching(mCharacteristics));
        mCharacteristics.ClearSelection();
    }
    EXPECT_EQ(before, DatabaseState());
}

TEST_F(BrowserSearchSafety, APeersWriteTransactionDoesNotStopSearches)
{
    // BEGIN IMMEDIATE takes the write lock at once, and the peer keeps it, with an uncommitted
    // row, until Close() after the last check.
    SqliteCliSession peer(mLibrary.mTree.DatabasePath(),
                          "BEGIN IMMEDIATE;\nINSERT INTO Types (name) VALUES ('Held');\n");
    LogCapture log;
    mTypes.SetActiveNames({"Lead"});
    Search();
    mController.RefreshResults();
    // Readers of a WAL file never wait for its writer: no statement was busy.
    EXPECT_TRUE(log.Matching({"query failed"}).empty());
    // Shows that the log does catch statements, so that finding no failed ones means something.
    EXPECT_FALSE(log.Matching({"[execute] SELECT DISTINCT(pi.key_id),"}).empty());
    EXPECT_EQ(CliLines("SELECT pi.key_id FROM Preset_Id pi JOIN Types t ON t.key_id = pi.type WHERE t.name = "
                       "'Lead'"),
              SortedResultKeys());
    EXPECT_FALSE(ItemNames(mTypes).empty());
    peer.Close();
}

TEST(BrowserSearchWithoutSqlite, AnUnloadedLibraryGivesEmptyResultsAndLists)
{
    TempFolder root;
    TempFolder resources;
    // The resources folder is pointed at a new, empty one, so no SQLite library is found there.
    // This has to come before the controller is built, and the assert below makes sure that the
    // functions are not loaded.
    SetResourcesFolder(resources.Folder("res"));
    root.Folder("db");
    std::ostringstream sink;
    std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
    PresetBrowserController controller(root / "db/presets.db", {"Corrix"}, "Corrix", true, false);
    // Puts the old buffer of std::cout back before sink, a local, goes away.
    std::cout.rdbuf(previous);
    ASSERT_FALSE(controller.GetPresetDatabase().GetDatabase().AreFunctionsLoaded());

    SmartFilledComponent factory("Factory Packs Filter", ListAttribute("Packs", "pack", "factory", "1"), &controller);
    SmartFilledComponent user("User Packs Filter", ListAttribute("Packs", "pack", "factory", "0"), &controller);
    SmartFilledComponent types("Types Filter", ListAttribute("Types", "type"), &controller);
    FilterCharacteristicsHolder characteristics("Characteristics Filter", ListAttribute("Characteristics", ""),
                                                &controller);
    PlaylistsList playlists(controller);
    SmartFilledComponent instruments("Instruments Filter", ListAttribute("Instruments", "instrument_key"), &controller);
    controller.AttachFilterLists(&factory, &user, &types, &characteristics, &playlists);
    controller.AttachStudioView(&playlists);
    controller.SetInstrumentsFilter(&instruments, nullptr);
    types.SetActiveNames({"Lead"});
    controller.RefreshResults();
    controller.InitResults();
    controller.ShowPlaylist(0);
    EXPECT_TRUE(controller.GetResults().empty());
    for (const SmartFilledComponent* list :
         std::vector<const SmartFilledComponent*>{&factory, &user, &types, &instruments, &characteristics})
        EXPECT_EQ(0u, list->GetItemCount()) << list->getName();
}
