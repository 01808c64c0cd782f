#include "Ground/FileReplacement.h"
#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"

#include "TestSupport/FileBytes.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
using Quindel::Testing::HeldFile;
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

// A twin name of another process: ".<file>.<process>-<attempt>.saving".
std::string OtherProcessTwin(const std::string& file, int process, int attempt)
{
    return "." + file + "." + std::to_string(process) + "-" + std::to_string(attempt) + ".saving";
}

// What killed saves leave in a folder: regular files under twin names, of
// this process or others, of "f" or of files no save writes. A successful
// save in the folder removes them all; links and folders under twin names,
// and every name of another form, stay, and nothing is written through a link.
TEST(FileReplacementStaleTwins, ASuccessfulSaveRemovesTheTwinsKilledSavesLeftInItsFolder)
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
    const std::string ownFirst = Ground::ReplacementTwinPath("f", 0);
    const struct
    {
        const char* mCase;
        std::vector<Entry> mBeside;
        Names mAfter;
    } cases[] = {
        {"one killed save", {{ownFirst, Kind::kStale}}, {"f", "kept"}},
        {"repeated crashes",
         {{ownFirst, Kind::kStale},
          {Ground::ReplacementTwinPath("f", 1), Kind::kStale},
          {OtherProcessTwin("f", 1, 0), Kind::kStale},
          {OtherProcessTwin("f", 77, 9), Kind::kStale}},
         {"f", "kept"}},
        {"only a later attempt's", {{OtherProcessTwin("f", 12, 4), Kind::kStale}}, {"f", "kept"}},
        {"a link under a twin name",
         {{ownFirst, Kind::kLink}, {OtherProcessTwin("f", 1, 0), Kind::kStale}},
         {ownFirst, "f", "kept"}},
        {"a folder under a twin name",
         {{ownFirst, Kind::kFolder}, {OtherProcessTwin("f", 1, 3), Kind::kStale}},
         {ownFirst, "f", "kept"}},
        {"another file's twins", {{OtherProcessTwin("g", 1, 0), Kind::kStale}}, {"f", "kept"}},
        {"names of other forms",
         {{"f.saving0", Kind::kStale},
          {".f.saving", Kind::kStale},
          {".f.1-2.savings", Kind::kStale},
          {".info", Kind::kStale}},
         {".f.1-2.savings", ".f.saving", ".info", "f", "f.saving0", "kept"}},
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

// A twin that a live save holds (here, of another process: its lock) is no
// leftover: saves beside it keep it until the lock is gone.
TEST(FileReplacementStaleTwins, ATwinALiveSaveHoldsStays)
{
    const TempFolder folder;
    const std::string twin = folder / OtherProcessTwin("g", 4242, 0);
    WriteFile(twin, "being writ");
    {
        const HeldFile held(twin);
        ASSERT_TRUE(Ground::ReplaceFileContent(folder / "f", "new bytes"));
        EXPECT_EQ(ReadFile(twin), "being writ");
    }
    ASSERT_TRUE(Ground::ReplaceFileContent(folder / "f", "again"));
    EXPECT_EQ(SortedEntries(folder), Names{"f"});
}

// The saving process holds its own twin from its creation to its rename:
// no cleanup of another save can take it for a leftover.
TEST(FileReplacementStaleTwins, ASaveHoldsItsTwinWhileWritingIt)
{
    const TempFolder folder;
    const std::string file = folder / "f";
    std::vector<std::string> seen;
    {
        const Ground::ScopedWriteCall probing{
            [&](int descriptor, const char* data, std::size_t size)
            {
                for (const std::string& name : folder.EntryNames())
                    seen.push_back(name + (Quindel::Testing::IsFileFree(folder / name) ? " free" : " held"));
                return ::write(descriptor, data, size);
            }};
        ASSERT_TRUE(Ground::ReplaceFileContent(file, "new bytes"));
    }
    EXPECT_EQ(seen, Names{Ground::ReplacementTwinPath("f", 0) + " held"});
    EXPECT_EQ(SortedEntries(folder), Names{"f"});
}

// In a batch, the first save into a folder removes its leftovers, and later
// saves there list it no more: a twin left after that first save stays until
// a save outside the batch.
TEST(FileReplacementStaleTwins, ABatchClearsEachFolderOnce)
{
    const TempFolder folder;
    const std::string stale = folder / OtherProcessTwin("f", 1, 0);
    {
        Ground::FileSyncBatch batch;
        WriteFile(stale, "half a sa");
        ASSERT_TRUE(Ground::ReplaceFileContent(folder / "a", "a"));
        EXPECT_FALSE(std::filesystem::exists(stale));
        WriteFile(stale, "half a sa");
        ASSERT_TRUE(Ground::ReplaceFileContent(folder / "b", "b"));
        EXPECT_TRUE(std::filesystem::exists(stale));
    }
    ASSERT_TRUE(Ground::ReplaceFileContent(folder / "c", "c"));
    EXPECT_EQ(SortedEntries(folder), (Names{"a", "b", "c"}));
}

// A save that fails leaves the twins as they were: it proves nothing about them.
TEST(FileReplacementStaleTwins, AFailedSaveKeepsThem)
{
    const TempFolder folder;
    const std::string file = folder / "f";
    WriteFile(file, "old bytes");
    for (int index = 0; index < 100; ++index)
        WriteFile(Ground::ReplacementTwinPath(file, index), "stale");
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

// A twin's name begins with "." and ends with the process, the attempt and
// ".saving": no name a preset listing takes for a file of its own.
TEST(FileReplacementTwins, OnlyAHiddenNameWithProcessAndAttemptNamesATwin)
{
    const std::string process = std::to_string(::getpid());
    EXPECT_EQ(Ground::ReplacementTwinPath("/a/b/Lead", 3), "/a/b/.Lead." + process + "-3.saving");
    EXPECT_EQ(Ground::ReplacementTwinPath("Lead", 0), ".Lead." + process + "-0.saving");
    for (const std::string& twin :
         {std::string(".Lead.1234-0.saving"), std::string(".a.b.12-7.saving"), std::string("..1-0.saving"),
          std::string(".Lead.saving0.1-99.saving"), Ground::ReplacementTwinPath("Lead", 12)})
        EXPECT_TRUE(Ground::IsReplacementTwinName(twin)) << twin;
    for (const char* other :
         {"Lead", "Lead.saving0", "Lead.saving99", ".saving3", "Lead.1-2.saving", ".Lead.saving", ".Lead.12.saving",
          ".Lead.12-.saving", ".Lead.-3.saving", ".Lead.1x-2.saving", ".Lead.1-2.saving ", ".1-2.saving", ".info", ""})
        EXPECT_FALSE(Ground::IsReplacementTwinName(other)) << other;
}

// The longest file names get a twin within the longest name: the name in it
// is cut, never inside a character, and the file is saved.
TEST(FileReplacementTwins, TheLongestFileNamesAreSaved)
{
    const TempFolder folder;
    std::string accents;
    for (int count = 0; count < 127; ++count)
        accents += "\xC3\xA9";
    for (const std::string& name : {std::string(255, 'n'), accents})
    {
        for (const int attempt : {9, 99})
        {
            const std::string twin = Ground::ReplacementTwinPath(name, attempt);
            EXPECT_LE(twin.size(), 255u);
            EXPECT_TRUE(Ground::IsReplacementTwinName(twin));
            const std::string kept = twin.substr(1, twin.find('.', 1) - 1);
            EXPECT_EQ(name.compare(0, kept.size(), kept), 0);
            EXPECT_NE(static_cast<unsigned char>(name.at(kept.size())) & 0xC0, 0x80) << "cut inside a character";
        }
        ASSERT_TRUE(Ground::ReplaceFileContent(folder / name, "bytes"));
        EXPECT_EQ(ReadFile(folder / name), "bytes");
    }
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

// What became of each folder written into, with a new file or a replaced
// one, until the sync: the batch tells the folders it could not sync (their
// new files' fate unknown) and those that are not the folder written into
// (files written there may be gone), and keeps the others out of both.
TEST_F(FileReplacementSyncs, ABatchTellsWhichFoldersAreGoneOrAnother)
{
    enum class Fate
    {
        Kept,
        Moved,
        MovedAndMadeAgain,
        ReplacedByAFile
    };
    const struct
    {
        const char* mCase;
        bool mReplacing;
        Fate mFate;
        bool mFailed;
        bool mChanged;
    } cases[] = {
        {"new, kept", false, Fate::Kept, false, false},
        {"new, moved", false, Fate::Moved, true, true},
        {"new, moved and made again", false, Fate::MovedAndMadeAgain, false, true},
        {"new, replaced by a file", false, Fate::ReplacedByAFile, true, true},
        {"replacing, kept", true, Fate::Kept, false, false},
        {"replacing, moved", true, Fate::Moved, false, true},
        {"replacing, moved and made again", true, Fate::MovedAndMadeAgain, false, true},
        {"replacing, replaced by a file", true, Fate::ReplacedByAFile, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        const std::string folder = mFolder / c.mCase;
        std::filesystem::create_directories(folder);
        if (c.mReplacing)
            WriteFile(folder + "/preset", "old");
        Ground::FileSyncBatch batch;
        ASSERT_TRUE(Ground::ReplaceFileContent(folder + "/preset", "bytes"));
        if (c.mFate != Fate::Kept)
            std::filesystem::rename(folder, mFolder / (std::string(c.mCase) + " away"));
        if (c.mFate == Fate::MovedAndMadeAgain)
            std::filesystem::create_directories(folder);
        if (c.mFate == Fate::ReplacedByAFile)
            WriteFile(folder, "a file");
        EXPECT_EQ(batch.Sync(), !c.mFailed && !c.mChanged);
        EXPECT_EQ(batch.GetFailedFolders().count(folder) == 1, c.mFailed);
        EXPECT_EQ(batch.GetChangedFolders().count(folder) == 1, c.mChanged);
    }
}

// A name in a shared folder that another user pointed at a file of the
// caller's, or at a name where such a file would be made, and names holding
// a folder or a pipe: each is refused, unfollowed and unwritten, at once.
TEST(RegularFileOnly, OpensOnlyARegularFileOfItsOwnName)
{
    const TempFolder folder;
    const std::string own = folder / "own";
    WriteFile(own, "the user's own bytes");
    std::filesystem::create_symlink(own, folder / "link");
    std::filesystem::create_symlink(folder / "not yet", folder / "dangling");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    WriteFile(folder / "regular", "regular");
    const struct
    {
        const char* mName;
        int mFlags;
        bool mOpened;
        bool mRefused;
    } cases[] = {
        {"regular", O_RDWR | O_CREAT, true, false},
        {"missing", O_RDONLY, false, false},
        {"made", O_WRONLY | O_CREAT, true, false},
        {"link", O_RDWR | O_CREAT, false, true},
        {"link", O_RDONLY, false, true},
        {"dangling", O_WRONLY | O_CREAT, false, true},
        {"folder", O_RDONLY, false, true},
        {"folder", O_RDWR | O_CREAT, false, true},
        {"pipe", O_WRONLY | O_APPEND, false, true},
        {"pipe", O_RDONLY, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const Ground::RegularFileOpening opening = Ground::OpenRegularFileOnly(folder / c.mName, c.mFlags);
        EXPECT_EQ(opening.mDescriptor >= 0, c.mOpened);
        EXPECT_EQ(opening.mRefused, c.mRefused);
        EXPECT_EQ(Ground::HoldsOtherThanRegularFile(folder / c.mName), c.mRefused);
        if (opening.mDescriptor >= 0)
            ::close(opening.mDescriptor);
    }
    EXPECT_EQ(ReadFile(own), "the user's own bytes");
    EXPECT_FALSE(std::filesystem::exists(folder / "not yet"));
}

// In a shared folder a link at the name is refused and stays, whether it
// points at a file or at none, as is a pipe; a regular file is replaced.
TEST(OwnFileReplacement, RefusesALinkOrAPipeAtTheName)
{
    const TempFolder folder;
    WriteFile(folder / "own", "the user's own bytes");
    WriteFile(folder / "regular", "old");
    std::filesystem::create_symlink(folder / "own", folder / "link");
    std::filesystem::create_symlink(folder / "not yet", folder / "dangling");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const struct
    {
        const char* mName;
        std::errc mRefusal;
    } cases[] = {
        {"regular", std::errc()},
        {"link", std::errc::too_many_symbolic_link_levels},
        {"dangling", std::errc::too_many_symbolic_link_levels},
        {"pipe", std::errc::operation_not_supported},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::error_code error;
        EXPECT_EQ(Ground::ReplaceOwnFileContent(folder / c.mName, "bytes", error), c.mRefusal == std::errc());
        if (c.mRefusal != std::errc())
            EXPECT_EQ(error, c.mRefusal);
    }
    EXPECT_EQ(ReadFile(folder / "regular"), "bytes");
    EXPECT_EQ(ReadFile(folder / "own"), "the user's own bytes");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_FALSE(std::filesystem::exists(folder / "not yet"));
}

// A save that finds its folder gone, or a file at its name, tells the batch,
// whose sync then finds the folder another or none.
TEST_F(FileReplacementSyncs, ASaveThatFindsItsFolderGoneTellsTheBatch)
{
    for (const bool byFile : {false, true})
    {
        SCOPED_TRACE(byFile ? "a file at the folder's name" : "folder gone");
        const std::string folder = mFolder / (byFile ? "file" : "gone");
        if (byFile)
            WriteFile(folder, "a file");
        Ground::FileSyncBatch batch;
        EXPECT_FALSE(Ground::ReplaceFileContent(folder + "/preset", "bytes"));
        EXPECT_FALSE(batch.Sync());
        EXPECT_EQ(batch.GetChangedFolders(), std::set<std::string>{folder});
        if (byFile)
            EXPECT_EQ(ReadFile(folder), "a file");
        else
            EXPECT_FALSE(std::filesystem::exists(folder));
    }
}
} // namespace
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
