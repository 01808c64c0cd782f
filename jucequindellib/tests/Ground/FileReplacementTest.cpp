#include "Ground/FileReplacement.h"
#include "Ground/FileSyncBatch.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
            ASSERT_TRUE(ReplaceFileContent(file, "new bytes")) << c.mCase;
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
    EXPECT_FALSE(ReplaceFileContent(file, "new bytes"));
    EXPECT_EQ(ReadFile(file), "old bytes");
    EXPECT_EQ(folder.EntryNames().size(), 101u);
}

// Counts the sync calls (file, then file system) made while it lives.
class FileReplacementSyncs : public ::testing::Test
{
protected:
    std::vector<std::string> mCalls;
    ScopedSyncCalls mCounting{{[this](int)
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
            ASSERT_TRUE(ReplaceFileContent(file, "bytes")) << c.mCase;
            EXPECT_EQ(mCalls, c.mWhileWriting) << c.mCase;
            continue;
        }
        FileSyncBatch batch;
        ASSERT_TRUE(ReplaceFileContent(file, "bytes")) << c.mCase;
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
        FileSyncBatch batch;
        for (const char* name : {"a/1", "a/2", "b/1", "b/c/1"})
        {
            std::filesystem::create_directories(std::filesystem::path(mFolder / name).parent_path());
            ASSERT_TRUE(ReplaceFileContent(mFolder / name, name));
        }
        EXPECT_TRUE(mCalls.empty());
        EXPECT_TRUE(batch.Sync());
        EXPECT_EQ(mCalls, Names{"file system"});
        EXPECT_TRUE(batch.Sync());
        EXPECT_EQ(mCalls, Names{"file system"});

        ASSERT_TRUE(ReplaceFileContent(mFolder / "a/3", "3"));
        EXPECT_EQ(mCalls, Names{"file system"});
    }
    EXPECT_EQ(mCalls, (Names{"file system", "file system"}));
    // Outside the batch again, a new file syncs itself.
    ASSERT_TRUE(ReplaceFileContent(mFolder / "a/4", "4"));
    EXPECT_EQ(mCalls, (Names{"file system", "file system", "file"}));
}

// A name the batch's caller found free is written as a new file without
// being tested again, and known as free no more once written.
TEST_F(FileReplacementSyncs, ANameFoundFreeIsWrittenAsANewFileAndThenForgotten)
{
    FileSyncBatch batch;
    const std::string file = mFolder / "free";
    batch.AddMissingFile(file);
    ASSERT_TRUE(batch.KnowsMissing(file));
    ASSERT_TRUE(ReplaceFileContent(file, "bytes"));
    EXPECT_FALSE(batch.KnowsMissing(file));
    EXPECT_TRUE(mCalls.empty());
    EXPECT_EQ(ReadFile(file), "bytes");

    // Written again, the file is a replaced one: synced before its rename.
    ASSERT_TRUE(ReplaceFileContent(file, "again"));
    EXPECT_EQ(mCalls, Names{"file"});
    EXPECT_EQ(ReadFile(file), "again");
    EXPECT_TRUE(batch.Sync());
    EXPECT_EQ(mCalls, (Names{"file", "file system"}));
}

TEST_F(FileReplacementSyncs, AFailedFileSystemSyncIsReported)
{
    const ScopedSyncCalls failing{{[](int) { return true; }, [](int) { return false; }}};
    FileSyncBatch batch;
    ASSERT_TRUE(ReplaceFileContent(mFolder / "new", "bytes"));
    EXPECT_FALSE(batch.Sync());
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
