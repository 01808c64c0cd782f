/*
 * Builds a small tree in a temporary folder and compares the whole result of ListRegularFiles,
 * order included, with a list made by hand. A folder that does not exist has to throw, so a caller
 * can tell it from an empty one.
 */
#include "Conversion/RegularFileWalk.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem/operations.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Quindel
{
namespace
{
namespace fs = boost::filesystem;
using Testing::TempFolder;
using Testing::WriteFile;

// Names whose texts sort otherwise than their paths do: a blank, a dash and a
// dot sort below the separator in a text, not in a path.
TEST(RegularFileWalk, ListsRegularFilesInPathOrderAndFollowsNoFolderLink)
{
    TempFolder folder;
    const std::vector<std::string> files = {"a b/x", "a/x", "a-b", "a.x/y", "a/b/c", "ab", "a/b c", "a/b/c d/e", "Z"};
    for (const std::string& file : files)
    {
        fs::create_directories(fs::path(folder / file).parent_path());
        WriteFile(folder / file, file);
    }
    fs::create_symlink(folder / "ab", folder / "link to a file");
    fs::create_directories(folder / "elsewhere");
    WriteFile(folder / "elsewhere/inside", "x");
    // Were this link followed, the file inside would be listed a second time below a.
    fs::create_directory_symlink(folder / "elsewhere", folder / "a/link to a folder");
    // A link without a target is left out and does not stop the walk.
    fs::create_symlink(folder / "none", folder / "dangling");

    std::vector<fs::path> expected;
    for (const std::string& file : files)
        expected.push_back(fs::path(folder.Path()) / file);
    expected.push_back(fs::path(folder.Path()) / "link to a file");
    expected.push_back(fs::path(folder.Path()) / "elsewhere/inside");
    // Paths compare element by element, so "a/x" comes before "a b/x"; as texts the blank (0x20)
    // would sort before the slash (0x2F).
    std::sort(expected.begin(), expected.end());

    EXPECT_EQ(ListRegularFiles(fs::path(folder.Path())), expected);
}

TEST(RegularFileWalk, AMissingFolderIsThrown)
{
    TempFolder folder;
    EXPECT_ANY_THROW(ListRegularFiles(fs::path(folder / "none")));
}
} // namespace
} // namespace Quindel
