/*
 * Checks where the connection takes its SQLite library from and how it answers when it has none.
 * Each test places files at the candidate paths, opens a Database, and reads the outcome from
 * AreFunctionsLoaded, the log and the results of statements. The candidates and the process-wide
 * resources folder have to be set before the Database is constructed. The paths expected in
 * messages are spelled with "..", as the connection logs them, while the files are placed through
 * the plain path to the same spot.
 */
#include "DatabaseFolder.h"

#include "PresetBrowser/Database.h"
#include "Resources/Resources.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// What lies at a candidate path: nothing, a usable library, a file that exists but cannot be
// loaded, or a library that loads but lacks the SQLite functions.
enum class Candidate
{
    None,
    Library,
    TextFile,
    OtherLibrary
};

void Place(Candidate candidate, const std::string& path)
{
    switch (candidate)
    {
    // Not even the "Shared" folder is made.
    case Candidate::None: return;
    case Candidate::Library: LinkSystemSqlite(path); return;
    case Candidate::TextFile: WriteFile(path, "not a library\n"); return;
    case Candidate::OtherLibrary:
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::create_symlink(QUINDEL_SYSTEM_ZLIB, path);
        return;
    }
}

// The assertion quotes its own source expression, so the variable's name tells which candidate
// failed. The text stops at the "+", leaving whatever follows it unchecked.
std::string AssertionFor(const std::string& variable)
{
    return "assert fail  => loadLibrarySuccess = mSharedSQLite.LoadLibrary(" + variable +
           ".c_str(), false)\nat file : Database.cpp +";
}

// One search: what lies at each of the two paths, and whether a library is loaded in the end.
struct CandidateCase
{
    const char* mName;
    Candidate mResPath;
    Candidate mDevPath;
    bool mLoaded;
    // The assertion's variable, or empty when none is expected.
    const char* mFailedVariable;
};

class DatabaseLibrary : public testing::TestWithParam<CandidateCase>
{
protected:
    DatabaseLibrary()
    {
        SetLogThresholds(mTemp, "database notice\n");
        mTemp.Folder("db");
        // A level deeper than the database's folder, so that the two "../Shared" paths differ:
        // "Shared" for the database and "other/Shared" for the resources.
        SetResourcesFolder(mTemp.Folder("other/res"));
    }

    std::string DatabasePath() const { return mTemp / "db/presets.db"; }
    std::string ResPath() const { return mTemp / "db/../Shared/sqlite.dll"; }
    std::string DevPath() const { return mTemp / "other/res/../Shared/sqlite.dll"; }

    TempFolder mTemp;
};
} // namespace

TEST_P(DatabaseLibrary, TakesTheFirstExistingCandidateOnly)
{
    const CandidateCase& test = GetParam();
    Place(test.mResPath, mTemp / "Shared/sqlite.dll");
    Place(test.mDevPath, mTemp / "other/Shared/sqlite.dll");
    LogCapture log;
    Database database(DatabasePath(), 1000);

    EXPECT_EQ(test.mLoaded, database.AreFunctionsLoaded());
    // Only used when a failure is expected; with an empty variable the value does not matter.
    const std::string path = std::string(test.mFailedVariable) == "resPath" ? ResPath() : DevPath();
    if (std::string(test.mFailedVariable).empty())
    {
        EXPECT_TRUE(log.Matching({"assert fail"}).empty());
    }
    else
    {
        const auto entries = log.Matching({"assert fail"});
        // One failure only: after a broken first candidate the second is not tried, even when it
        // would load.
        ASSERT_EQ(1u, entries.size());
        EXPECT_NE(std::string::npos, entries[0].find(AssertionFor(test.mFailedVariable)));
        EXPECT_NE(std::string::npos, entries[0].find("\nFailed to load sqlite dynamic library from " + path + "\n"));
        EXPECT_NE(std::string::npos, entries[0].find("| error  | "));
    }
    // The flag alone would not show that the functions work, so a statement has to succeed and
    // create the file.
    if (test.mLoaded)
    {
        EXPECT_EQ(0, database.execute("CREATE TABLE t (x)"));
        EXPECT_TRUE(std::filesystem::exists(DatabasePath()));
    }
}

// In the first case the text file would raise an assertion if it were tried, so the empty log
// shows that the search ended at the first library.
INSTANTIATE_TEST_SUITE_P(
    Candidates, DatabaseLibrary,
    testing::Values(
        CandidateCase{"BesideTheDatabaseBeforeResources", Candidate::Library, Candidate::TextFile, true, ""},
        CandidateCase{"ResourcesWhenNoneBesideTheDatabase", Candidate::None, Candidate::Library, true, ""},
        CandidateCase{"BrokenFirstCandidateEndsTheSearch", Candidate::TextFile, Candidate::Library, false, "resPath"},
        CandidateCase{"BrokenResourcesCandidate", Candidate::None, Candidate::TextFile, false, "devPath"}),
    [](const testing::TestParamInfo<CandidateCase>& info) { return std::string(info.param.mName); });

TEST_F(DatabaseLibrary, UnloadedConnectionAnswersDeadForEveryStatementWithoutLogging)
{
    Place(Candidate::TextFile, mTemp / "Shared/sqlite.dll");
    LogCapture log;
    Database database(DatabasePath(), 1000);

    // Even the empty statement gets the same code, so the answer does not depend on the SQL.
    for (const char* sql : {"SELECT 1", "CREATE TABLE t (x)", "PRAGMA integrity_check", ""})
        EXPECT_EQ(57005, database.execute(sql)) << sql;
    EXPECT_TRUE(database.IsCorrupted());
    // Numbers come back as 0, which a caller cannot tell from a stored zero without asking
    // AreFunctionsLoaded.
    EXPECT_EQ(0, database.GetUserVersion());
    EXPECT_EQ(0u, database.QueryInt("SELECT 7"));
    // Filled beforehand to show that a failed query leaves the caller's string untouched.
    std::string text = "kept";
    EXPECT_EQ(57005, database.QueryString("SELECT 'x'", text));
    EXPECT_EQ("kept", text);
    // None of these three may do anything without the library: the checks below find no log line
    // and no database file.
    database.ReCreateDatabase();
    database.Checkpoint(true);
    database.SetUserVersion(8);
    EXPECT_TRUE(log.Matching({"[execute]"}).empty());
    EXPECT_TRUE(log.Matching({"openDatabase"}).empty());
    EXPECT_TRUE(log.Matching({"ReCreateDatabase"}).empty());
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
}

TEST_F(DatabaseLibrary, NoCandidateNamesBothPaths)
{
    LogCapture log;
    Database database(DatabasePath(), 1000);

    EXPECT_FALSE(database.AreFunctionsLoaded());
    // One line names both paths, the database's first, in the order they are searched.
    EXPECT_EQ(1u, log.Matching({"| database ", "| error  | Failed to find sqlite dynamic library" + ResPath() + "  ; " +
                                                   DevPath() + "\n"})
                      .size());
    EXPECT_EQ(57005, database.execute("SELECT 1"));
}

TEST_F(DatabaseLibrary, LibraryWithoutTheFunctionsStaysUnloaded)
{
    // A real library, so loading it raises no assertion; the failure comes from the missing
    // functions and has its own message.
    Place(Candidate::OtherLibrary, mTemp / "Shared/sqlite.dll");
    LogCapture log;
    Database database(DatabasePath(), 1000);

    EXPECT_FALSE(database.AreFunctionsLoaded());
    EXPECT_EQ(1u, log.Matching({"| database ", "| error  | Failed to load sqlite functions\n"}).size());
    EXPECT_TRUE(log.Matching({"assert fail"}).empty());
    EXPECT_EQ(57005, database.execute("SELECT 1"));
}

// Neither the working directory nor, with no resources folder set, a folder
// relative to it is a place a library is taken from.
TEST_F(DatabaseLibrary, LibraryOnlyInTheWorkingFolderIsNotLoaded)
{
    // Two levels deep, so that both a bare "sqlite.dll" and a relative "../Shared/sqlite.dll"
    // would find a library from here.
    const std::string work = mTemp.Folder("start/work");
    Place(Candidate::Library, work + "/sqlite.dll");
    Place(Candidate::Library, mTemp / "start/Shared/sqlite.dll");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    // Set directly, because the helper would append "/" and turn the empty folder into the root.
    CSingleton<Resources>::GetInstance()->SetResourcesFolder("");
    LogCapture log;
    {
        Database database(DatabasePath(), 1000);
        EXPECT_FALSE(database.AreFunctionsLoaded());
        EXPECT_EQ(57005, database.execute("SELECT 1"));
    }
    // The working directory belongs to the whole process; later tests must not run in a folder
    // that is about to be removed.
    std::filesystem::current_path(previous);
    EXPECT_EQ(1u, log.Matching({"Failed to find sqlite dynamic library"}).size());
}
