/*
 * Checks that a library beside the running module is used when neither the database's folder nor
 * the resources folder leads to one.
 */
#include "DatabaseFolder.h"

#include "PresetBrowser/Database.h"
#include "TestSupport/LogCapture.h"
#include "core/PathHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

// The build links the library beside this program, and only this one.
TEST(DatabaseModuleFolder, LibraryBesideTheRunningModuleIsTheLastCandidate)
{
    TempFolder temp;
    SetLogThresholds(temp, "database notice\n");
    // Neither "Shared" folder is made, so both earlier candidates are absent.
    SetResourcesFolder(temp.Folder("res"));
    temp.Folder("db");
    const std::string besideModule = GetParentFolder(GetDyLibFullPath()) + "/sqlite.dll";
    // The test relies on this file; without it a failed load would say nothing about the search.
    ASSERT_TRUE(std::filesystem::exists(besideModule));

    LogCapture log;
    Database database(temp / "db/presets.db", 1000);

    EXPECT_TRUE(database.AreFunctionsLoaded());
    EXPECT_EQ(0, database.execute("CREATE TABLE t (x)"));
    EXPECT_TRUE(log.Matching({"assert fail"}).empty());
    EXPECT_TRUE(log.Matching({"Failed to find"}).empty());
}
