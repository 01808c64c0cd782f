#include "App/DeveloperResources.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel;

TEST(DeveloperResources, FolderUnderTheRoot)
{
    EXPECT_EQ(BuildDeveloperResourcesFolder("/src"), "/src/presmith/data/resources");
    EXPECT_EQ(BuildDeveloperResourcesFolder(""), "/presmith/data/resources");
}

TEST(DeveloperResources, TestProgramsFallBackToTheRecordedSourceTree)
{
    // Three levels above this test's folder is a build folder, which has none.
    const std::string folder = GetDeveloperResourcesFolder();
    EXPECT_EQ(folder, std::string(QUINDEL_TEST_SOURCE_ROOT) + "/presmith/data/resources");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/log.conf"));
}
