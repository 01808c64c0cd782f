#include "Ground/FileReplacement.h"
#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;
using Names = std::vector<std::string>;

Names SortedEntries(const TempFolder& folder)
{
    Names names = folder.EntryNames();
    std::sort(names.begin(), names.end());
    return names;
}

// What a killed save leaves beside "f": regular files under twin names. A
// later save of "f" removes them; links, folders and the twins of other files
// stay, and nothing is written through a link.
TEST(FileReplacementStaleTwins, ASuccessfulSaveRemovesTheTwinsKilledSavesLeft)
{
    enum class Kind
    {
        kStale,
        kLink,
        kFolder
    };
    struct Entry
    {
        std::string mName;
        Kind mKind;
    };
    const struct
    {
        const char* mCase;
        std::vector<Entry> mBeside;
        Names mAfter;
    } cases[] = {
        {"one killed save", {{"f.saving0", Kind::kStale}}, {"f", "kept"}},
        {"repeated crashes",
         {{"f.saving0", Kind::kStale},
          {"f.saving1", Kind::kStale},
          {"f.saving2", Kind::kStale},
          {"f.saving9", Kind::kStale}},
         {"f", "kept"}},
        {"a link under the first name",
         {{"f.saving0", Kind::kLink}, {"f.saving1", Kind::kStale}},
         {"f", "f.saving0", "kept"}},
        {"a folder under the first name",
         {{"f.saving0", Kind::kFolder}, {"f.saving3", Kind::kStale}},
         {"f", "f.saving0", "kept"}},
        {"another file's twins",
         {{"f.saving0", Kind::kStale}, {"g.saving0", Kind::kStale}},
         {"f", "g.saving0", "kept"}},
    };
    for (const bool existing : {false, true})
    {
        for (const auto& c : cases)
        {
            const TempFolder folder;
            const std::string file = folder / "f";
            WriteFile(folder / "kept", "precious");
            if (existing)
                WriteFile(file, "old bytes");
            for (const Entry& entry : c.mBeside)
            {
                if (entry.mKind == Kind::kStale)
                    WriteFile(folder / entry.mName, "half a sa");
                else if (entry.mKind == Kind::kLink)
                    std::filesystem::create_symlink(folder / "kept", folder / entry.mName);
                else
                    std::filesystem::create_directory(folder / entry.mName);
            }
            ASSERT_TRUE(Ground::ReplaceFileContent(file, "new bytes")) << c.mCase;
            EXPECT_EQ(ReadFile(file), "new bytes") << c.mCase;
            EXPECT_EQ(ReadFile(folder / "kept"), "precious") << c.mCase;
            EXPECT_EQ(SortedEntries(folder), c.mAfter) << c.mCase << (existing ? ", replacing" : ", new file");
        }
    }
}

// A save that fails leaves the twins as they were: it proves nothing about them.
TEST(FileReplacementStaleTwins, AFailedSaveKeepsThem)
{
    const TempFolder folder;
    const std::string file = folder / "f";
    WriteFile(file, "old bytes");
    for (int index = 0; index < 100; ++index)
        WriteFile(file + ".saving" + std::to_string(index), "stale");
    EXPECT_FALSE(Ground::ReplaceFileContent(file, "new bytes"));
    EXPECT_EQ(ReadFile(file), "old bytes");
    EXPECT_EQ(folder.EntryNames().size(), 101u);
}

// Counts the sync calls (file, then file system) made while it lives.
class FileReplacementSyncs : public ::testing::Test
{
protected:
    std::vector<std::string> mCalls;
    Ground::ScopedSyncCalls mCounting{{[this](int)
                                       {
                                           mCalls.push_back("file");
                                           return true;
                                       },
                                       [this](int)
                                       {
                                           mCalls.push_back("file system");
                                           return true;
                                       }}};
    TempFolder mFolder;
};

// A replaced file is synced before its rename, in a batch or not; a new one
// is synced on its own only outside a batch, and the batch syncs it with one
// call for the file system it lies on.
TEST_F(FileReplacementSyncs, ANewFileInABatchWaitsForTheBatchsOneSync)
{
    const struct
    {
        const char* mCase;
        bool mExisting;
        bool mInBatch;
        Names mWhileWriting;
        Names mAtTheBatchsSync;
    } cases[] = {
        {"new, alone", false, false, {"file"}, {}},
        {"new, in a batch", false, true, {}, {"file system"}},
        {"replacing, alone", true, false, {"file"}, {}},
        {"replacing, in a batch", true, true, {"file"}, {}},
    };
    for (const auto& c : cases)
    {
        const std::string file = mFolder / (std::string(c.mCase) + ".txt");
        if (c.mExisting)
            WriteFile(file, "old");
        mCalls.clear();
        if (!c.mInBatch)
        {
            ASSERT_TRUE(Ground::ReplaceFileContent(file, "bytes")) << c.mCase;
            EXPECT_EQ(mCalls, c.mWhileWriting) << c.mCase;
            continue;
        }
        Ground::FileSyncBatch batch;
        ASSERT_TRUE(Ground::ReplaceFileContent(file, "bytes")) << c.mCase;
        EXPECT_EQ(mCalls, c.mWhileWriting) << c.mCase;
        mCalls.clear();
        EXPECT_TRUE(batch.Sync()) << c.mCase;
        EXPECT_EQ(mCalls, c.mAtTheBatchsSync) << c.mCase;
        EXPECT_EQ(ReadFile(file), "bytes") << c.mCase;
    }
}

TEST_F(FileReplacementSyncs, ABatchSyncsEachFileSystemOnceAndWhatItMissedAtItsEnd)
{
    {
        Ground::FileSyncBatch batch;
        for (const char* name : {"a/1", "a/2", "b/1", "b/c/1"})
        {
            std::filesystem::create_directories(std::filesystem::path(mFolder / name).parent_path());
            ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / name, name));
        }
        EXPECT_TRUE(mCalls.empty());
        EXPECT_TRUE(batch.Sync());
        EXPECT_EQ(mCalls, Names{"file system"});
        EXPECT_TRUE(batch.Sync());
        EXPECT_EQ(mCalls, Names{"file system"});

        ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / "a/3", "3"));
        EXPECT_EQ(mCalls, Names{"file system"});
    }
    EXPECT_EQ(mCalls, (Names{"file system", "file system"}));
    // Outside the batch again, a new file syncs itself.
    ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / "a/4", "4"));
    EXPECT_EQ(mCalls, (Names{"file system", "file system", "file"}));
}

// A name the caller found free is placed as a new file: in a batch with no
// sync of its own. Written again, it is a replaced file, synced before its
// rename.
TEST_F(FileReplacementSyncs, ANameFoundFreeIsPlacedAsANewFile)
{
    Ground::FileSyncBatch batch;
    const std::string file = mFolder / "free";
    std::error_code error;
    ASSERT_TRUE(Ground::PlaceNewFileContent(file, "bytes", error)) << error.message();
    EXPECT_TRUE(mCalls.empty());
    EXPECT_EQ(ReadFile(file), "bytes");

    ASSERT_TRUE(Ground::ReplaceFileContent(file, "again"));
    EXPECT_EQ(mCalls, Names{"file"});
    EXPECT_EQ(ReadFile(file), "again");
    EXPECT_TRUE(batch.Sync());
    EXPECT_EQ(mCalls, (Names{"file", "file system"}));
}

// A file that takes a free name before the new file's rename is never
// replaced unannounced: placing answers "file exists" and leaves it whole,
// with its mode, and no twin behind; the full replacement then syncs the new
// content before its rename and keeps the mode.
TEST_F(FileReplacementSyncs, AFileThatTakesAFreeNameIsNotReplacedAsANewOne)
{
    const std::string file = mFolder / "taken";
    WriteFile(file, "another program's");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Ground::FileSyncBatch batch;
    std::error_code error;
    EXPECT_FALSE(Ground::PlaceNewFileContent(file, "bytes", error));
    EXPECT_EQ(error, std::errc::file_exists);
    EXPECT_EQ(ReadFile(file), "another program's");
    EXPECT_EQ(SortedEntries(mFolder), Names{"taken"});

    ASSERT_TRUE(Ground::ReplaceFileContent(file, "bytes", error)) << error.message();
    EXPECT_EQ(mCalls, Names{"file"});
    EXPECT_EQ(ReadFile(file), "bytes");
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A full disk: nothing is replaced, no twin stays, and the cause is named.
TEST(FileReplacementErrors, AFailedWriteLeavesTheFileAndNamesTheCause)
{
    const TempFolder folder;
    const std::string file = folder / "f";
    WriteFile(file, "old bytes");
    const Ground::ScopedWriteCall full{[](int, const char*, std::size_t)
                                       {
                                           errno = ENOSPC;
                                           return ssize_t{-1};
                                       }};
    for (const bool existing : {true, false})
    {
        const std::string target = existing ? file : folder / "new";
        std::error_code error;
        EXPECT_FALSE(Ground::ReplaceFileContent(target, "new bytes", error));
        EXPECT_EQ(error, std::errc::no_space_on_device);
        EXPECT_EQ(error.message(), "No space left on device");
    }
    EXPECT_EQ(ReadFile(file), "old bytes");
    EXPECT_EQ(SortedEntries(folder), Names{"f"});
}

TEST(FileReplacementTwins, OnlyASavingSuffixWithDigitsNamesATwin)
{
    for (const char* twin : {"Lead.saving0", "Lead.saving99", "a.b.saving7", ".saving3", "Lead.saving1.saving2"})
        EXPECT_TRUE(Ground::IsReplacementTwinName(twin)) << twin;
    for (const char* preset :
         {"Lead", "Lead.saving", "Lead.saving1x", "Lead.savings1", "Lead saving1", "Lead.saving-1", "Lead.saving1 "})
        EXPECT_FALSE(Ground::IsReplacementTwinName(preset)) << preset;
}

TEST_F(FileReplacementSyncs, AFailedFileSystemSyncIsReported)
{
    const Ground::ScopedSyncCalls failing{{[](int) { return true; }, [](int) { return false; }}};
    Ground::FileSyncBatch batch;
    ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / "new", "bytes"));
    EXPECT_FALSE(batch.Sync());
}

// The batch removes no folder: one that is gone (moved away during the run)
// at the sync fails it, for its files' fate is unknown.
TEST_F(FileReplacementSyncs, AFolderGoneAtTheSyncFailsIt)
{
    Ground::FileSyncBatch batch;
    std::filesystem::create_directories(mFolder / "a");
    std::filesystem::create_directories(mFolder / "b");
    ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / "a/new", "bytes"));
    ASSERT_TRUE(Ground::ReplaceFileContent(mFolder / "b/new", "bytes"));
    std::filesystem::rename(mFolder / "a", mFolder / "moved");
    EXPECT_FALSE(batch.Sync());
    EXPECT_EQ(mCalls, Names{"file system"});
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
