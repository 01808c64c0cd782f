/*
 * Checks which files on disk the database connection replaces when it opens them and which it
 * leaves alone. Each test prepares a file with the sqlite3 command-line program or with raw bytes,
 * opens it through PresetDatabase or the plain Database, and then judges the result from the
 * captured log and from a fresh look at the file. The connection is closed before that look, so
 * the checks see what is really left on disk.
 */
#include "DatabaseFolder.h"
#include "SqliteCli.h"

#include "PresetBrowser/Database.h"
#include "PresetBrowser/PresetDatabase.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// Compared as a whole with the program's output, one name per line in sorted order, so a leftover
// table such as "Old" fails the check just as a missing one does.
const char* kTenTables = "Characteristics\nInstruments\nPacks\nPlaylists\nPreset_Characteristics\nPreset_Id\n"
                         "Preset_Playlists\nSound_Designers\nStatus\nTypes\n";
const char* kTableNames = "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;";

class DatabaseFile : public testing::Test
{
protected:
    std::string Path() const { return mFolder.DatabasePath(); }

    // Opens the file as the browser does; the log lines of the opening.
    std::vector<std::string> Open()
    {
        // Declared before the database so that the opening itself is captured. The returned copy
        // is made while the database is still open, so lines logged on closing are not in it.
        LogCapture log;
        CoutCapture out;
        PresetDatabase database(Path(), {}, "");
        return log.mLines;
    }

    // The file was replaced by an empty one of the current schema.
    void ExpectRecreated(const std::vector<std::string>& lines) const
    {
        // Exactly one: a second recreation during the same opening would fail too. The line is
        // only logged because DatabaseFolder lowers the threshold to notice.
        EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                                   [](const std::string& line)
                                   { return line.find("| notice | ReCreateDatabase\n") != std::string::npos; }));
        EXPECT_EQ(kTenTables, mFolder.Cli(kTableNames));
        EXPECT_EQ("8\n", mFolder.Cli("PRAGMA user_version;"));
    }

    DatabaseFolder mFolder;
};
} // namespace

TEST_F(DatabaseFile, OlderSchemaIsReplacedByAnEmptyCurrentOne)
{
    mFolder.Cli("PRAGMA user_version = 5; CREATE TABLE Old (x); INSERT INTO Old VALUES ('lost');");
    ExpectRecreated(Open());
}

TEST_F(DatabaseFile, VersionZeroFileIsKeptAndOnlyStamped)
{
    // The script sets no user_version, so the file keeps SQLite's default of 0.
    mFolder.Cli("CREATE TABLE Keep (x); INSERT INTO Keep VALUES ('kept');");
    LogCapture log;
    {
        CoutCapture out;
        PresetDatabase database(Path(), {}, "");
        // Read while the database is open: the preset tables missing from this file are not added
        // to it.
        EXPECT_EQ(std::string::npos, out.Text().find("Creating table"));
    }
    EXPECT_TRUE(log.Matching({"ReCreateDatabase"}).empty());
    EXPECT_EQ("Keep\n", mFolder.Cli(kTableNames));
    EXPECT_EQ("kept\n", mFolder.Cli("SELECT x FROM Keep;"));
    EXPECT_EQ("8\n", mFolder.Cli("PRAGMA user_version;"));
}

TEST_F(DatabaseFile, NewerSchemaIsLeftByteForByte)
{
    // WAL mode is stored in the file itself. When the program exits, its last connection moves the
    // log into the main file, so the bytes read next are complete.
    mFolder.Cli("PRAGMA journal_mode = WAL; PRAGMA user_version = 9; CREATE TABLE Future (x); "
                "INSERT INTO Future VALUES ('later');");
    const std::string before = ReadFile(Path());
    // Without this, two failed or empty reads would compare equal below.
    ASSERT_FALSE(before.empty());
    Open();
    EXPECT_EQ(before, ReadFile(Path()));
    EXPECT_FALSE(std::filesystem::exists(Path() + "-wal"));
}

TEST_F(DatabaseFile, GarbageIsRecreated)
{
    // A file of nothing but 'g' lacks the SQLite header, so it is no database at all, rather than
    // a damaged one.
    WriteFile(Path(), std::string(4096, 'g'));
    ExpectRecreated(Open());
    EXPECT_FALSE(std::filesystem::exists(Path() + "-wal"));
}

// A peer that still has the old file open keeps its log beside it; a new file
// meeting that log would take the old file's pages back.
TEST_F(DatabaseFile, RecreationRemovesTheOldLog)
{
    // With automatic checkpoints off and the session still open, the old table and its version 5
    // stay in the "-wal" file.
    SqliteCliSession peer(Path(), "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; PRAGMA user_version = 5; "
                                  "CREATE TABLE Old (x); INSERT INTO Old VALUES ('old log');");
    ASSERT_TRUE(std::filesystem::exists(Path() + "-wal"));
    ExpectRecreated(Open());
}

TEST_F(DatabaseFile, DamagedPageRecreatesTheFile)
{
    // The page size only takes effect before the first table is made. 200 rows of 50 characters,
    // held in both table and index, give about 20000 bytes, well over the size asserted below.
    mFolder.Cli("PRAGMA page_size = 1024; CREATE TABLE t (x TEXT); CREATE INDEX tx ON t (x); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                "INSERT INTO t SELECT printf('%050d', i) FROM n;");
    std::string bytes = ReadFile(Path());
    // Keeps the damaged range real: at 4097 bytes it would run from 2048 to 3073. A file under
    // 1024 bytes would make the unsigned subtraction wrap.
    ASSERT_GT(bytes.size(), 4096u);
    // The middle of the file: pages of the table and its index, not the header.
    for (std::size_t i = 2048; i < bytes.size() - 1024; i += 7)
        bytes[i] = static_cast<char>(0xA5);
    WriteFile(Path(), bytes);
    LogCapture log;
    {
        Database database(Path(), 1000);
    }
    EXPECT_EQ(1u, log.Matching({"ReCreateDatabase"}).size());
    // The plain Database makes no tables of its own, so the recreated file is empty.
    EXPECT_EQ("", mFolder.Cli(kTableNames));
}

// Another process holding the file is no damage: its file and rows stay.
TEST_F(DatabaseFile, BusyPeersFileSurvivesTheCheck)
{
    // With a rollback journal an exclusive transaction shuts out readers as well; in WAL mode they
    // could still read and the check would not be held up.
    mFolder.Cli("PRAGMA journal_mode = DELETE; CREATE TABLE Keep (x); INSERT INTO Keep VALUES ('ours');");
    SqliteCliSession peer(Path(), "BEGIN EXCLUSIVE; INSERT INTO Keep VALUES ('peer');");
    LogCapture log;
    {
        Database database(Path(), 10);
        ASSERT_TRUE(database.AreFunctionsLoaded());
        // The integrity check could not run (code 5 is SQLite's busy), which counts as corrupted
        // here, yet must not lead to recreation.
        EXPECT_TRUE(database.IsCorrupted());
    }
    EXPECT_FALSE(log.Matching({"[execute] query failed with error code 5", "PRAGMA integrity_check"}).empty());
    EXPECT_TRUE(log.Matching({"ReCreateDatabase"}).empty());
    // Ends the peer's lock so that the file can be read; its row is then there beside the first
    // one.
    peer.Close();
    EXPECT_EQ("ours,peer\n", mFolder.Cli("SELECT group_concat(x) FROM Keep;"));
}
