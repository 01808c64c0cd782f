/*
 * Exercises the SQLite connection wrapper on real files: opening, transactions, row readers,
 * failures, locking and checkpoints. Each test opens a database in its own folder, runs
 * statements, and checks return codes together with the captured log. The command-line program
 * gives a second view of the file, and a session of it acts as a competing connection that holds
 * locks.
 */
#include "DatabaseFolder.h"
#include "SqliteCli.h"

#include "PresetBrowser/Database.h"
#include "PresetBrowser/DatabaseError.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/RowReaders.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class DatabaseConnection : public testing::Test
{
protected:
    DatabaseFolder mFolder;
};

// Stands for a row callback that fails, to show that the exception does not leave execute.
int ThrowingReader(void*, int, char**, char**)
{
    throw std::runtime_error("reader failed");
}
} // namespace

TEST_F(DatabaseConnection, NewFileIsOpenedInWalModeOnce)
{
    LogCapture log;
    {
        Database database(mFolder.DatabasePath(), 1000);
        ASSERT_TRUE(database.AreFunctionsLoaded());
        EXPECT_EQ(1u, log.Matching({"| database ", "| notice | openDatabase\n"}).size());
        EXPECT_EQ(1u, log.Matching({"[execute] PRAGMA journal_mode=WAL\n"}).size());
        EXPECT_FALSE(database.IsCorrupted());
    }
    EXPECT_EQ("wal\n", mFolder.Cli("PRAGMA journal_mode;"));

    // WAL mode is stored in the database file. The second opening therefore only queries the mode
    // and does not set it again.
    LogCapture again;
    Database database(mFolder.DatabasePath(), 1000);
    EXPECT_EQ(1u, again.Matching({"[execute] PRAGMA journal_mode\n"}).size());
    EXPECT_TRUE(again.Matching({"journal_mode=WAL"}).empty());
}

// 14 is SQLite's SQLITE_CANTOPEN. The path exists but is a folder, so the file can be neither
// opened nor created.
TEST_F(DatabaseConnection, UnopenablePathThrowsWithSqlitesCodeAndText)
{
    // A folder where the file should be.
    const std::string path = mFolder.mRoot.Folder("db/folder.db");
    try
    {
        Database database(path, 1000);
        FAIL() << "no exception";
    }
    catch (const DatabaseError& error)
    {
        EXPECT_EQ(14, error.GetErrorCode());
        EXPECT_EQ("Failed to open/create database : " + path + " : unable to open database file",
                  std::string(error.what()));
    }
}

TEST_F(DatabaseConnection, UserVersionReadsBackAndIsZeroForANewFile)
{
    Database database(mFolder.DatabasePath(), 1000);
    EXPECT_EQ(0, database.GetUserVersion());
    database.SetUserVersion(8);
    EXPECT_EQ(8, database.GetUserVersion());
    database.SetUserVersion(-3);
    EXPECT_EQ(-3, database.GetUserVersion());
    EXPECT_EQ("-3\n", mFolder.Cli("PRAGMA user_version;"));
}

// Three transactions, of which only the last is committed. The other two roll back in their
// destructors, one on the stack and one owned by a unique_ptr, which leaves 3 as the only row.
TEST_F(DatabaseConnection, TransactionRollsBackUnlessCommitted)
{
    Database database(mFolder.DatabasePath(), 1000);
    database.execute("CREATE TABLE t (x)");
    LogCapture log;
    {
        DatabaseTransaction transaction(database);
        database.execute("INSERT INTO t VALUES (1)");
    }
    {
        auto transaction = std::make_unique<DatabaseTransaction>(database);
        database.execute("INSERT INTO t VALUES (2)");
    }
    {
        DatabaseTransaction transaction(database);
        database.execute("INSERT INTO t VALUES (3)");
        EXPECT_EQ(0, transaction.Commit());
    }
    EXPECT_EQ(3u, log.Matching({"[execute] BEGIN\n"}).size());
    EXPECT_EQ(2u, log.Matching({"[execute] ROLLBACK\n"}).size());
    EXPECT_EQ(1u, log.Matching({"[execute] COMMIT\n"}).size());
    EXPECT_EQ("3\n", mFolder.Cli("SELECT group_concat(x) FROM t;"));
}

// The COMMIT run by hand ends the transaction, so the object's own Commit fails with 1 because
// none is active. The attempt still counts, and the destructor issues no ROLLBACK.
TEST_F(DatabaseConnection, CommitCountsEvenWhenItFails)
{
    Database database(mFolder.DatabasePath(), 1000);
    LogCapture log;
    {
        DatabaseTransaction transaction(database);
        database.execute("COMMIT");
        EXPECT_EQ(1, transaction.Commit());
    }
    EXPECT_TRUE(log.Matching({"[execute] ROLLBACK"}).empty());
}

// An immediate transaction asks for the write lock at BEGIN, which the peer holds. Commit then
// returns the begin result without running a statement, and the destructor has nothing to roll
// back. Once the peer closes, the same BEGIN succeeds.
TEST_F(DatabaseConnection, AnImmediateTransactionAPeerBlocksIsNeitherRolledBackNorCommitted)
{
    Database database(mFolder.DatabasePath(), 10);
    database.execute("CREATE TABLE t (x)");
    SqliteCliSession peer(mFolder.DatabasePath(), "BEGIN IMMEDIATE;");
    LogCapture log;
    {
        DatabaseTransaction transaction(database, DatabaseTransaction::Kind::Immediate);
        EXPECT_FALSE(transaction.IsBegun());
        EXPECT_EQ(Database::kBusy, transaction.GetBeginResult());
        EXPECT_EQ(Database::kBusy, transaction.Commit());
    }
    {
        DatabaseTransaction transaction(database, DatabaseTransaction::Kind::Immediate);
        EXPECT_FALSE(transaction.IsBegun());
    }
    EXPECT_TRUE(log.Matching({"[execute] COMMIT"}).empty());
    EXPECT_TRUE(log.Matching({"[execute] ROLLBACK"}).empty());
    peer.Close();
    DatabaseTransaction transaction(database, DatabaseTransaction::Kind::Immediate);
    EXPECT_TRUE(transaction.IsBegun());
}

TEST_F(DatabaseConnection, QueryFormsReadTheirRows)
{
    Database database(mFolder.DatabasePath(), 1000);
    database.execute("CREATE TABLE t (a, b); INSERT INTO t VALUES ('x', 1), (NULL, 2), ('z', NULL)");

    EXPECT_EQ(2u, database.QueryInt("SELECT b FROM t WHERE b IS NOT NULL ORDER BY b"));
    EXPECT_EQ(0u, database.QueryInt("SELECT b FROM t WHERE 0"));
    std::string text;
    // The reader runs for every row and the last one wins, hence "z". A NULL clears the text
    // instead of leaving the old value, as the next query shows.
    EXPECT_EQ(0, database.QueryString("SELECT a FROM t ORDER BY rowid", text));
    EXPECT_EQ("z", text);
    EXPECT_EQ(0, database.QueryString("SELECT a FROM t WHERE b = 2", text));
    EXPECT_EQ("", text);
    std::map<std::string, std::string> map;
    // Keys are the column names given by AS. The NULL in the first column produces no entry.
    EXPECT_EQ(0, database.QueryMap("SELECT a AS first, b AS second FROM t WHERE b = 2", map));
    EXPECT_EQ((std::map<std::string, std::string>{{"second", "2"}}), map);
    std::vector<std::string> list;
    // Rows are flattened column by column, and NULLs are skipped: four values from three rows of
    // two.
    EXPECT_EQ(0, database.QueryList("SELECT a, b FROM t ORDER BY rowid", list));
    EXPECT_EQ((std::vector<std::string>{"x", "1", "2", "z"}), list);
}

// A row of the wrong width is ignored without an error: the statement returns 0 and the target
// keeps its value. The status reader wants exactly two columns, and its timestamp covers the full
// unsigned 64-bit range, up to 2^64 - 1.
TEST_F(DatabaseConnection, SingleColumnReadersSkipRowsOfOtherWidths)
{
    Database database(mFolder.DatabasePath(), 1000);
    std::string text = "unchanged";
    EXPECT_EQ(0, database.QueryString("SELECT 'a', 'b'", text));
    EXPECT_EQ("unchanged", text);
    EXPECT_EQ(0u, database.QueryInt("SELECT 4, 5"));
    StatusRow row;
    row.mValue = "unchanged";
    EXPECT_EQ(0, database.execute("SELECT 'v', '12', 'extra'", ReadStatusRow, &row));
    EXPECT_EQ("unchanged", row.mValue);
    EXPECT_EQ(0, database.execute("SELECT 'v', '18446744073709551615'", ReadStatusRow, &row));
    EXPECT_EQ("v", row.mValue);
    EXPECT_EQ(18446744073709551615u, row.mTimestamp);
}

// 4294967296 is 2^32, one more than an unsigned 32-bit value holds, and is refused just like a
// word. The caller sees 0, the same as for an empty result, so only the log tells the two apart.
TEST_F(DatabaseConnection, NumberReaderFailsTheStatementOnText)
{
    Database database(mFolder.DatabasePath(), 1000);
    LogCapture log;
    EXPECT_EQ(0u, database.QueryInt("SELECT 'seven'"));
    EXPECT_EQ(0u, database.QueryInt("SELECT '4294967296'"));
    EXPECT_EQ(2u, log.Matching({"[execute] PREVIOUS CMD THROW"}).size());
}

// The exception is turned into return code 1 and two log lines. SQLite itself has no message for
// it, so the text reads as an unknown error.
TEST_F(DatabaseConnection, ThrowingReaderEndsOnlyItsStatement)
{
    Database database(mFolder.DatabasePath(), 1000);
    database.execute("CREATE TABLE t (x); INSERT INTO t VALUES (1), (2)");
    LogCapture log;

    EXPECT_EQ(1, database.execute("SELECT x FROM t", ThrowingReader, nullptr));

    EXPECT_EQ(1u, log.Matching({"| database ", "| notice | [execute] PREVIOUS CMD THROW\n"}).size());
    EXPECT_EQ(1u, log.Matching({"| database ", "| error  | [execute] query failed with error code 1 (Unknown sqlite "
                                               "error): SELECT x FROM t\n"})
                      .size());
    // The connection is free again, also for another thread.
    std::int32_t inserted = -1;
    std::thread other([&] { inserted = database.execute("INSERT INTO t VALUES (3)"); });
    // The join comes before inserted is read, so the two threads do not race on it.
    other.join();
    EXPECT_EQ(0, inserted);
    EXPECT_EQ(3u, database.QueryInt("SELECT COUNT(*) FROM t"));
}

TEST_F(DatabaseConnection, FailedStatementLogsSqlitesMessage)
{
    Database database(mFolder.DatabasePath(), 1000);
    LogCapture log;
    EXPECT_EQ(1, database.execute("SELECT * FROM missing"));
    EXPECT_EQ(1u, log.Matching({"| database ", "| error  | [execute] query failed with error code 1 (no such table: "
                                               "missing): SELECT * FROM missing\n"})
                      .size());
}

// 5 is SQLITE_BUSY. The wait of at least 150 ms is far above the timeout of 10 given to the
// connection, which shows repeated attempts, yet the statement is logged once. The table is
// created by a connection that closes before the peer takes its lock.
TEST_F(DatabaseConnection, WriteAgainstAnExclusivePeerIsRetriedThenBusy)
{
    {
        Database database(mFolder.DatabasePath(), 10);
        database.execute("CREATE TABLE t (x)");
    }
    SqliteCliSession peer(mFolder.DatabasePath(), "BEGIN EXCLUSIVE; INSERT INTO t VALUES ('peer');");
    Database database(mFolder.DatabasePath(), 10);
    LogCapture log;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(5, database.execute("INSERT INTO t VALUES ('ours')"));
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(elapsed, std::chrono::milliseconds(150));
    EXPECT_EQ(1u, log.Matching({"[execute] INSERT INTO t VALUES ('ours')\n"}).size());
    EXPECT_EQ(1u, log.Matching({"[execute] query failed with error code 5 (database is locked): INSERT"}).size());
    peer.Close();
    // Only the peer's row is there, so the refused insert did not get through later.
    EXPECT_EQ("peer\n", mFolder.Cli("SELECT group_concat(x) FROM t;"));
}

TEST_F(DatabaseConnection, CheckpointMovesTheLogIntoTheFile)
{
    Database database(mFolder.DatabasePath(), 1000);
    database.execute("CREATE TABLE t (x); INSERT INTO t VALUES (1)");
    // Without content in the log file the growth check below would prove nothing, so this must
    // hold first.
    ASSERT_GT(std::filesystem::file_size(mFolder.DatabasePath() + "-wal"), 0u);
    const auto before = std::filesystem::file_size(mFolder.DatabasePath());
    database.Checkpoint(true);
    EXPECT_GT(std::filesystem::file_size(mFolder.DatabasePath()), before);
}
