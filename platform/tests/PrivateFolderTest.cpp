/*
 * Checks which folders EnsurePrivateFolder creates, accepts or refuses, and the message it gives
 * for a refusal. The fixture makes a fresh root folder for each test and removes it afterwards.
 * The tests arrange a folder, link or file there with a chosen mode or owner, call the function,
 * and then look at the error text and often at the mode, to see that the folder itself was left
 * alone.
 */
#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quindel::Platform;
namespace fs = std::filesystem;

namespace
{
class PrivateFolderTest : public ::testing::Test
{
protected:
    PrivateFolderTest()
    {
        // mkdtemp writes the final name over the X's, so this must be an array of its own and not
        // a pointer to a literal.
        char pattern[] = "/tmp/private_folder_test.XXXXXX";
        mRoot = ::mkdtemp(pattern);
    }
    ~PrivateFolderTest() override
    {
        std::error_code ignored;
        // Removal needs the owner's full rights on the root. Errors are ignored, because a
        // destructor must not throw.
        fs::permissions(mRoot, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(mRoot, ignored);
    }

    static mode_t ModeOf(const std::string& path)
    {
        struct stat status
        {
        };
        ::lstat(path.c_str(), &status);
        // The mask drops the file type but keeps the sticky bit, which one refused case needs.
        // lstat looks at a link itself, not at its target.
        return status.st_mode & 07777;
    }

    std::string mRoot;
    std::string mError;
};

TEST_F(PrivateFolderTest, AMissingFolderIsCreatedForTheUserAloneWithItsParents)
{
    const std::string path = mRoot + "/Quindel/Presmith/temp";
    ASSERT_TRUE(EnsurePrivateFolder(path, mError)) << mError;
    EXPECT_EQ(ModeOf(path), 0700u);
    EXPECT_TRUE(mError.empty());
    // Accepted again as it is.
    EXPECT_TRUE(EnsurePrivateFolder(path, mError)) << mError;
}

TEST_F(PrivateFolderTest, AnExistingFolderOfTheUserNotWritableByOthersIsAccepted)
{
    const std::string path = mRoot + "/temp";
    fs::create_directory(path);
    ::chmod(path.c_str(), 0755);
    EXPECT_TRUE(EnsurePrivateFolder(path, mError)) << mError;
    // An accepted folder keeps its mode; it is not narrowed to 0700.
    EXPECT_EQ(ModeOf(path), 0755u);
}

struct RefusedCase
{
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    mode_t mode;
};

// The base fixture already derives from Test, so the parameter comes in through the interface
// class instead of TestWithParam.
class RefusedFolderTest : public PrivateFolderTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedFolderTest, AFolderOthersCanWriteIsRefused)
{
    const std::string path = mRoot + "/temp";
    fs::create_directory(path);
    ::chmod(path.c_str(), GetParam().mode);
    EXPECT_FALSE(EnsurePrivateFolder(path, mError));
    EXPECT_EQ(mError, path + " is writable by other users");
    // A refusal does not repair the folder: its mode stays as the test set it.
    EXPECT_EQ(ModeOf(path), GetParam().mode);
}

// Each mode lets the group or the others write. In 0703 the 3 stands for write and search without
// read. The sticky bit does not help, although it limits who may delete entries.
INSTANTIATE_TEST_SUITE_P(Table, RefusedFolderTest,
                         ::testing::Values(RefusedCase{"Everyone", 0777}, RefusedCase{"Group", 0770},
                                           RefusedCase{"Others", 0703}, RefusedCase{"Sticky", 01777}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivateFolderTest, AFolderOfAnotherUserIsRefused)
{
    // Run as root, the test hands its folder to another user; otherwise the
    // root folder is another user's.
    std::string path = "/";
    if (::geteuid() == 0)
    {
        path = mRoot + "/temp";
        fs::create_directory(path);
        ::chmod(path.c_str(), 0700);
        // Handing a folder over needs root's rights. Its mode is 0700, so only the owner can be
        // the reason for the refusal.
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    EXPECT_FALSE(EnsurePrivateFolder(path, mError));
    EXPECT_EQ(mError, path + " belongs to another user");
}

TEST_F(PrivateFolderTest, ALinkOrAFileInItsPlaceIsRefused)
{
    fs::create_directory(mRoot + "/elsewhere");
    // The target is a folder the user owns, so a check that followed the link would not see
    // anything but a folder.
    fs::create_directory_symlink(mRoot + "/elsewhere", mRoot + "/link");
    EXPECT_FALSE(EnsurePrivateFolder(mRoot + "/link", mError));
    EXPECT_EQ(mError, mRoot + "/link is not a folder");
    std::FILE* file = std::fopen((mRoot + "/file").c_str(), "w");
    std::fclose(file);
    EXPECT_FALSE(EnsurePrivateFolder(mRoot + "/file", mError));
    EXPECT_EQ(mError, mRoot + "/file is not a folder");
}

TEST_F(PrivateFolderTest, AParentThatCannotBeCreatedIsReported)
{
    // A file where a parent folder belongs stops the creation for anyone.
    std::FILE* file = std::fopen((mRoot + "/data").c_str(), "w");
    std::fclose(file);
    EXPECT_FALSE(EnsurePrivateFolder(mRoot + "/data/Quindel/temp", mError));
    // The search is bound to position 0, which makes it a test for a prefix. The message names the
    // first parent that could not be made, not the full path; the reason after the colon is left
    // open.
    EXPECT_EQ(mError.rfind(mRoot + "/data/Quindel: ", 0), 0u) << mError;
    EXPECT_FALSE(fs::exists(mRoot + "/data/Quindel/temp"));
}
} // namespace
