// The hand-over's preparation: the updater copied into the program's private
// temporary folder, and the failure lines when that cannot be done.
#include "LoopbackServer/LoopbackServer.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"
#include "UpdateManager/AutoUpdate.h"
#include "UpdateManager/CopyToFolder.h"
#include "UpdateTestSupport/LogEntries.h"
#include "UpdateTestSupport/ManagerTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Quindel::UpdateManager::Testing
{
namespace
{
namespace fs = std::filesystem;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

mode_t ModeOf(const std::string& path)
{
    struct stat status
    {
    };
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class CopyToFolderTest : public ::testing::Test
{
protected:
    TempFolder mFolder;
};

TEST_F(CopyToFolderTest, AFileReplacesAnOlderCopyAndKeepsItsExecuteBit)
{
    const std::string source = mFolder.Folder("install") + "/updater.exe";
    WriteFile(source, "new updater");
    ::chmod(source.c_str(), 0750);
    const std::string target = mFolder.Folder("temp");
    WriteFile(target + "/updater.exe", "old updater, longer than the new one");

    EXPECT_TRUE(CopyToFolder(source, target));
    EXPECT_EQ(ReadFile(target + "/updater.exe"), "new updater");
    EXPECT_EQ(ModeOf(target + "/updater.exe"), 0750u);
    EXPECT_EQ(ReadFile(source), "new updater");
}

TEST_F(CopyToFolderTest, AFolderTreeReplacesWhatWasThere)
{
    const std::string source = mFolder.Folder("install/tool");
    WriteFile(source + "/a.txt", "a");
    WriteFile(mFolder.Folder("install/tool/sub") + "/b.txt", "b");
    fs::create_symlink("a.txt", source + "/link");
    const std::string target = mFolder.Folder("temp");
    WriteFile(mFolder.Folder("temp/tool") + "/stale.txt", "stale");

    EXPECT_TRUE(CopyToFolder(source, target));
    EXPECT_EQ(ReadFile(target + "/tool/a.txt"), "a");
    EXPECT_EQ(ReadFile(target + "/tool/sub/b.txt"), "b");
    EXPECT_TRUE(fs::is_symlink(target + "/tool/link"));
    EXPECT_EQ(fs::read_symlink(target + "/tool/link"), "a.txt");
    EXPECT_FALSE(fs::exists(target + "/tool/stale.txt"));
}

TEST_F(CopyToFolderTest, AFolderThatCannotBeWrittenGivesFalse)
{
    const std::string source = mFolder.Folder("install") + "/updater.exe";
    WriteFile(source, "updater");
    // /proc takes no new files, whoever asks; a read-only folder does the
    // same for anyone but the superuser.
    std::string target = "/proc";
    if (::geteuid() != 0)
    {
        target = mFolder.Folder("read-only");
        ::chmod(target.c_str(), 0555);
    }
    EXPECT_FALSE(CopyToFolder(source, target));
    EXPECT_FALSE(CopyToFolder(mFolder / "missing", mFolder.Folder("temp")));
    EXPECT_FALSE(CopyToFolder(source, mFolder / "no-such-folder"));
}

// A check against a server that is down (no update) and folders of the
// test's own for the install folder and ProgramData.
class PrepareUpdaterTest : public ::testing::Test
{
protected:
    PrepareUpdaterTest() { Quindel::Testing::SetLogThresholds(mFolder, ""); }

    AutoUpdate& Update()
    {
        if (!mUpdate)
        {
            mUpdate = std::make_unique<AutoUpdate>("Presmith", "presmith-updater", mInstall, "1.0.0.29",
                                                   "127.0.0.1:" + std::to_string(UnusedPort()));
            // Only the hand-over's own lines count.
            mCapture.Clear();
        }
        return *mUpdate;
    }
    std::string TempPath() const { return mData + "/Quindel/Presmith/temp"; }
    std::vector<std::string> Errors() const { return MessagesAt(EntriesOf(mCapture, "update_manager"), "error"); }

    TempFolder mFolder;
    std::string mInstall = mFolder.Folder("install/Quindel/Presmith");
    std::string mData = mFolder.Folder("data");
    Quindel::Testing::ScopedEnvironment mDataFolder{"QUINDEL_FOLDER_PROGRAMDATA", mData};
    Quindel::Testing::LogCapture mCapture;
    std::unique_ptr<AutoUpdate> mUpdate;
};

TEST_F(PrepareUpdaterTest, TheUpdaterIsCopiedIntoAFolderOfTheUsersOwn)
{
    WriteFile(mInstall + "/updater.exe", "updater");
    ::chmod((mInstall + "/updater.exe").c_str(), 0755);
    fs::create_directories(TempPath());
    WriteFile(TempPath() + "/updater.exe", "older updater");
    std::string folder;
    ASSERT_TRUE(Update().PrepareUpdater(mInstall + "/updater.exe", folder));
    EXPECT_EQ(folder, TempPath());
    EXPECT_EQ(ReadFile(TempPath() + "/updater.exe"), "updater");
    EXPECT_EQ(ModeOf(TempPath() + "/updater.exe"), 0755u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrepareUpdaterTest, ANewTemporaryFolderIsPrivate)
{
    WriteFile(mInstall + "/updater.exe", "updater");
    std::string folder;
    ASSERT_TRUE(Update().PrepareUpdater(mInstall + "/updater.exe", folder));
    EXPECT_EQ(ModeOf(TempPath()), 0700u);
}

TEST_F(PrepareUpdaterTest, AMissingUpdaterIsReportedAndNothingRuns)
{
    EXPECT_FALSE(Update().Launch("/opt/Presmith", {}));
    const std::vector<std::string> expected = {"Updater tool not found.", "Aborting Auto Update."};
    EXPECT_EQ(Errors(), expected);
    EXPECT_FALSE(fs::exists(TempPath()));
}

// A folder that others may write, or another user's: the copy there could be
// replaced before it runs.
TEST_F(PrepareUpdaterTest, ATemporaryFolderOthersControlIsRefused)
{
    WriteFile(mInstall + "/updater.exe", "updater");
    fs::create_directories(TempPath());
    ::chmod(TempPath().c_str(), 0777);
    EXPECT_FALSE(Update().Launch("/opt/Presmith", {}));
    std::vector<std::string> expected = {"Failed to copy updater to data.", "Aborting Auto Update."};
    EXPECT_EQ(Errors(), expected);
    EXPECT_FALSE(fs::exists(TempPath() + "/updater.exe"));
    EXPECT_EQ(mCapture.Matching({"| warning ", "Temporary folder refused: ", "writable by other users"}).size(), 1u);

    if (::geteuid() == 0)
    {
        mCapture.Clear();
        ::chmod(TempPath().c_str(), 0700);
        ASSERT_EQ(::chown(TempPath().c_str(), 65534, 65534), 0);
        EXPECT_FALSE(Update().Launch("/opt/Presmith", {}));
        EXPECT_EQ(Errors(), expected);
        EXPECT_EQ(mCapture.Matching({"belongs to another user"}).size(), 1u);
    }
}

TEST_F(PrepareUpdaterTest, AProgramDataThatCannotHoldTheFolderIsReported)
{
    WriteFile(mInstall + "/updater.exe", "updater");
    // A file where the maker's folder belongs.
    WriteFile(mData + "/Quindel", "");
    EXPECT_FALSE(Update().Launch("/opt/Presmith", {}));
    const std::vector<std::string> expected = {"Failed to copy updater to data.", "Aborting Auto Update."};
    EXPECT_EQ(Errors(), expected);

    mCapture.Clear();
    const Quindel::Testing::ScopedEnvironment missing("QUINDEL_FOLDER_PROGRAMDATA", mData + "/none");
    EXPECT_FALSE(Update().Launch("/opt/Presmith", {}));
    EXPECT_EQ(Errors(), expected);
}

// A copy that cannot be started: the process goes on and says so.
TEST_F(PrepareUpdaterTest, AnUpdaterThatCannotBeStartedIsReported)
{
    WriteFile(mInstall + "/updater.exe", "not a program");
    ::chmod((mInstall + "/updater.exe").c_str(), 0644);
    EXPECT_TRUE(Update().Launch("/opt/Presmith", {}));
    const std::vector<std::string> expected = {"Failed to launch the Auto Update."};
    EXPECT_EQ(Errors(), expected);
}
// A check and a hand-over to a server given with a user name and password,
// every category at its lowest threshold: the credentials reach the server,
// and no line holds the password, in clear or as sent.
class HandOverLogTest : public ManagerTest
{
protected:
    std::string Thresholds() const override { return LowestThresholds(); }

    std::string mInstall = mFolder.Folder("install");
    std::string mData = mFolder.Folder("data");
    Quindel::Testing::ScopedEnvironment mDataFolder{"QUINDEL_FOLDER_PROGRAMDATA", mData};
};

TEST_F(HandOverLogTest, NoLineOfTheCheckOrTheHandOverHoldsThePassword)
{
    Server().RequireAuthorization("user", "s3cret");
    Publish("1.0.0.30", "Presmith-Setup.sh", "#!/bin/sh\n");
    // An updater that cannot start: the process goes on after the hand-over.
    WriteFile(mInstall + "/updater.exe", "not a program");
    ::chmod((mInstall + "/updater.exe").c_str(), 0644);

    AutoUpdate update("Presmith", kPresmith.first, mInstall, "1.0.0.29", "user:s3cret@" + Server().Address());
    ASSERT_TRUE(update.IsUpdateAvailable());
    EXPECT_TRUE(update.Launch("/opt/Presmith", {"--flag"}));

    const std::string updater = mData + "/Quindel/Presmith/temp/updater.exe";
    const std::vector<std::string> handOver = {"Handing over to \"" + updater +
                                               "\" --product-sku presmith-updater --server " + Server().Address() +
                                               " -- \"/opt/Presmith\" \"--flag\""};
    std::vector<std::string> shown;
    for (const LogEntry& entry : Entries("update_manager"))
        if (entry.mMessage.rfind("Handing over to ", 0) == 0)
            shown.push_back(entry.mMessage);
    EXPECT_EQ(shown, handOver);
    EXPECT_GT(mCapture.Lines().size(), 5u);
    EXPECT_TRUE(mCapture.Matching({"s3cret"}).empty());
    EXPECT_TRUE(mCapture.Matching({"dXNlcjpzM2NyZXQ"}).empty());
}

// A server text with text before its scheme that makes it none: neither the
// check nor the hand-over line shows the user part after it.
TEST_F(HandOverLogTest, TextBeforeTheSchemeKeepsThePasswordOutOfTheCheckAndTheHandOver)
{
    WriteFile(mInstall + "/updater.exe", "not a program");
    ::chmod((mInstall + "/updater.exe").c_str(), 0644);
    for (const std::string before : {"x@http://user:s3cret@", "ht@tp://u:s3cret@"})
    {
        SCOPED_TRACE(before);
        mCapture.Clear();
        AutoUpdate update("Presmith", kPresmith.first, mInstall, "1.0.0.29", before + Server().Address());
        update.IsUpdateAvailable();
        EXPECT_TRUE(update.Launch("/opt/Presmith", {}));
        EXPECT_EQ(mCapture.Matching({"Handing over to ", "--server " + Server().Address() + " -- "}).size(), 1u);
        EXPECT_GT(mCapture.Lines().size(), 1u);
        EXPECT_TRUE(mCapture.Matching({"s3cret"}).empty());
    }
}
} // namespace
} // namespace Quindel::UpdateManager::Testing
