/*
 * Checks that PrivateTempCopy puts a copy of a file into a folder of its own below the temporary
 * folder, open to the user alone, and removes both when it is destroyed. A guard redirects the
 * temporary folder to an empty one, so a test can count what is left there at the end. A missing
 * source must give a reason and leave nothing behind.
 */
#include "platform/PrivateTempCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Quindel::Platform::PrivateTempCopy;

namespace
{
// Points the temporary known folder at a fresh folder for one test.
class TempFolderOverride
{
public:
    TempFolderOverride() : mFolder(fs::temp_directory_path() / ("temp_copy_test_" + std::to_string(getpid())))
    {
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        // Set once the folder exists, so that copies made from here on land in it.
        setenv("QUINDEL_FOLDER_TEMP", mFolder.c_str(), 1);
    }
    ~TempFolderOverride()
    {
        unsetenv("QUINDEL_FOLDER_TEMP");
        fs::remove_all(mFolder);
    }
    const fs::path& Folder() const { return mFolder; }

private:
    fs::path mFolder;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(PrivateTempCopy, CopiesIntoAUniquePrivateFolderAndRemovesItAfterUse)
{
    const TempFolderOverride temp;
    // A space, a plus sign and a non-ASCII letter in the source name must not disturb the copying.
    const fs::path source = temp.Folder() / "Pads+ é.vrnp";
    {
        // The explicit length of 7 carries the zero byte and the two after it; without it the text
        // would end at "RIFF".
        std::ofstream(source, std::ios::binary) << std::string("RIFF\0\x01\x02", 7);
    }
    std::string firstPath;
    {
        PrivateTempCopy first(source.string(), "PresetConvTemp");
        // Source and target name are the same as for the first copy, so only the folder between
        // can keep the two paths apart.
        PrivateTempCopy second(source.string(), "PresetConvTemp");
        ASSERT_TRUE(first.IsValid()) << first.GetError();
        ASSERT_TRUE(second.IsValid()) << second.GetError();
        EXPECT_NE(first.GetPath(), second.GetPath());
        EXPECT_EQ(fs::path(first.GetPath()).filename(), "PresetConvTemp");
        // The layout is the temporary folder, then a unique folder, then the file.
        EXPECT_EQ(fs::path(first.GetPath()).parent_path().parent_path(), temp.Folder());
        EXPECT_EQ(ReadFile(first.GetPath()), std::string("RIFF\0\x01\x02", 7));
        struct stat info
        {
        };
        ASSERT_EQ(stat(fs::path(first.GetPath()).parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        // Kept outside the block, because the path is needed after the copy is gone.
        firstPath = first.GetPath();
    }
    EXPECT_FALSE(fs::exists(firstPath));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Folder()), fs::directory_iterator()), 1) << "only the source";
}

TEST(PrivateTempCopy, MissingSourceFailsWithAReasonAndLeavesNothing)
{
    const TempFolderOverride temp;
    {
        PrivateTempCopy copy((temp.Folder() / "missing").string(), "PresetConvTemp");
        EXPECT_FALSE(copy.IsValid());
        // The reason carries the system's own text for a missing file.
        EXPECT_NE(copy.GetError().find("No such file"), std::string::npos) << copy.GetError();
    }
    EXPECT_TRUE(fs::is_empty(temp.Folder()));
}
