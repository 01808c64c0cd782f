/*
 * Checks what OpenedFile reports about a path and how its reads end. The fixture gives each test
 * an empty folder to write its files in. The read results are kept apart: a positive count is
 * data, 0 is the end of the file and -1 an error.
 */
#include "platform/OpenedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using Quindel::Platform::OpenedFile;

namespace
{
class OpenedFileTest : public testing::Test
{
protected:
    // The process id keeps test processes running at the same time apart. The folder is cleared
    // first, as an earlier process with the same id may have left one.
    OpenedFileTest() : mFolder(fs::temp_directory_path() / ("opened_file_test_" + std::to_string(getpid())))
    {
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    ~OpenedFileTest() override { fs::remove_all(mFolder); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = mFolder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path mFolder;
};

TEST_F(OpenedFileTest, TheStatusTakenAtOpeningTellsWhatThePathIs)
{
    const OpenedFile missing((mFolder / "missing").string());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.IsRegular());
    EXPECT_FALSE(missing.IsFolder());

    const OpenedFile folder(mFolder.string());
    // A folder does open, so IsOpen alone does not mean that there are bytes to read.
    EXPECT_TRUE(folder.IsOpen());
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_FALSE(folder.IsRegular());
    EXPECT_EQ(folder.GetSize(), 0u);

    const OpenedFile file(Write("five", "12345"));
    EXPECT_TRUE(file.IsRegular());
    EXPECT_EQ(file.GetSize(), 5u);
}

TEST_F(OpenedFileTest, ReadsGiveEveryByteAndFewerOnlyAtTheEnd)
{
    const std::string bytes(70000, 'q');
    OpenedFile file(Write("large", bytes + "end"));
    std::string content(bytes.size() + 10, '\0');
    EXPECT_EQ(file.Read(content.data(), bytes.size()), static_cast<std::int64_t>(bytes.size()));
    // Only 3 of the 10 bytes asked for are left, which makes this the one short read.
    EXPECT_EQ(file.Read(content.data() + bytes.size(), 10), 3);
    content.resize(bytes.size() + 3);
    EXPECT_EQ(content, bytes + "end");
    EXPECT_EQ(file.Read(content.data(), 1), 0);

    OpenedFile empty(Write("empty", ""));
    char byte = 0;
    EXPECT_EQ(empty.Read(&byte, 1), 0);
}

TEST_F(OpenedFileTest, AFileThatDidNotOpenReadsAsAnError)
{
    OpenedFile missing((mFolder / "missing").string());
    char byte = 0;
    EXPECT_EQ(missing.Read(&byte, 1), -1);

    // This one is open, yet reading it fails just like the missing file.
    OpenedFile folder(mFolder.string());
    EXPECT_EQ(folder.Read(&byte, 1), -1);
}
} // namespace
