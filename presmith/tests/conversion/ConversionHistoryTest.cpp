/*
 * Checks how the conversion history, a process-wide map from preset path to save time, travels
 * between memory and a CSV file, and how it is trimmed when a sync goes wrong. A test starts with
 * an empty history, records entries or writes a raw file into a temporary folder, then compares
 * the file's bytes or the loaded map. Since the history is one shared instance, killing it midway
 * is how a test imitates a new run. The last test uses real presets on disk, because there the
 * entries are judged against the save times in the files.
 */
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Conversion/ConversionHistory.h"
#include "Conversion/HistoryAfterSync.h"
#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace Quindel;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

namespace
{
// The largest save time the type holds, so that the round trip through text covers all 20 digits.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

class ConversionHistoryFile : public ::testing::Test
{
protected:
    // Killed before the test as well as after it: the instance is shared by the process, so
    // entries left by another test would otherwise appear here.
    ConversionHistoryFile() { ConversionHistory::Kill(); }
    ~ConversionHistoryFile() override { ConversionHistory::Kill(); }

    // Asks for the instance at each call, so a test can call Kill midway and go on with the fresh
    // one.
    ConversionHistory& History() { return *ConversionHistory::GetInstance(); }
    // SaveConversionHistory and LoadConversionHistory get only the folder, so this name must match
    // the one they use inside it.
    std::string CsvPath() const { return mFolder / "converted.csv"; }

    TempFolder mFolder;
};
} // namespace

TEST_F(ConversionHistoryFile, WritesSortedLinesWithCarriageReturns)
{
    // Recorded out of order on purpose. The lines are sorted by byte value, where "B" (66) comes
    // before "a" (97), so B/z leads although it was recorded last.
    History().Record("/d/New V3/User/b/x", 5);
    History().Record("/d/New V3/User/a/y", kMax);
    History().Record("/d/New V3/User/B/z", 7);
    SaveConversionHistory(mFolder.Path());

    EXPECT_EQ("/d/New V3/User/B/z;7\r\n/d/New V3/User/a/y;18446744073709551615\r\n/d/New V3/User/b/x;5\r\n",
              ReadFile(CsvPath()));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "converted-temp.csv"));

    // Empties the memory first, so that the checks below prove what the file held and not what
    // Record left.
    ConversionHistory::Kill();
    LoadConversionHistory(mFolder.Path());
    EXPECT_EQ(3u, History().GetEntries().size());
    EXPECT_EQ(std::optional<std::uint64_t>(kMax), History().Find("/d/New V3/User/a/y"));
}

TEST_F(ConversionHistoryFile, LaterLinesWinAndTheLastLineNeedsNoEnd)
{
    // Four lines give three keys: k takes its later value 2, m ends in a bare line feed, and last
    // ends with the file.
    WriteFile(CsvPath(), "k;1\r\nm;3\nk;2\r\nlast;9");
    // This entry is not in the file. It must survive, because loading merges into the entries
    // already held.
    History().Record("kept", 4);
    History().LoadFromFile(CsvPath());
    const ConversionHistory::Entries expected{{"k", 2}, {"kept", 4}, {"last", 9}, {"m", 3}};
    EXPECT_EQ(expected, History().GetEntries());
}

TEST_F(ConversionHistoryFile, MissingOrEmptyFileGivesAnEmptyHistory)
{
    History().LoadFromFile(CsvPath());
    EXPECT_TRUE(History().GetEntries().empty());
    WriteFile(CsvPath(), "");
    History().LoadFromFile(CsvPath());
    EXPECT_TRUE(History().GetEntries().empty());
}

TEST_F(ConversionHistoryFile, MalformedLinesAreSkippedWithAWarning)
{
    // The bad lines fail in different ways: no separator, no digits, a number beyond 64 bits, and
    // a minus sign. The empty line gives no entry either. In the last line the blanks before the
    // number and the text after it are tolerated, which gives 7.
    WriteFile(CsvPath(), "good;1\r\nno separator\r\nbad;abc\r\nhuge;99999999999999999999999\r\nneg;-5\r\n"
                         "\r\nblanks;  7 trailing\r\n");
    CoutCapture log;
    History().LoadFromFile(CsvPath());
    const ConversionHistory::Entries expected{{"blanks", 7}, {"good", 1}};
    EXPECT_EQ(expected, History().GetEntries());
    for (const char* line : {"no separator", "bad;abc", "huge;99999999999999999999999", "neg;-5"})
        EXPECT_NE(std::string::npos, log.Text().find("Skipping malformed line of " + CsvPath() + " : " + line)) << line;
}

TEST_F(ConversionHistoryFile, UnwritableTemporaryFileKeepsTheOldHistory)
{
    WriteFile(CsvPath(), "old;1\r\n");
    History().Record("new", 2);
    // The folder "missing" does not exist, so the temporary file cannot be opened. The save throws
    // before it touches the history file.
    EXPECT_THROW(History().SaveToFile(CsvPath(), mFolder / "missing/converted-temp.csv"), std::runtime_error);
    EXPECT_EQ("old;1\r\n", ReadFile(CsvPath()));
}

// The data folder is shared: a link another user put at the temporary name
// or at the history's name points at a file of the user's own. The history
// is neither read from it nor written through it; the file a killed run left
// at the temporary name is replaced.
TEST_F(ConversionHistoryFile, ALinkAtEitherNameIsNeitherReadNorWrittenThrough)
{
    const std::string own = mFolder / "own preset";
    // The first line is a valid history line, so reading through a link would show up as an entry
    // and not merely as a skipped line.
    const std::string ownBytes = "old;1\r\nthe user's own bytes\r\n";
    const std::string temp = mFolder / "converted-temp.csv";
    WriteFile(own, ownBytes);
    History().Record("new", 2);

    boost::filesystem::create_symlink(own, temp);
    EXPECT_THROW(History().SaveToFile(CsvPath(), temp), std::runtime_error);
    EXPECT_TRUE(boost::filesystem::is_symlink(temp));
    boost::filesystem::remove(temp);

    boost::filesystem::create_symlink(own, CsvPath());
    // Drops the entry recorded above, so that an empty map after the load can only mean that
    // nothing was read.
    ConversionHistory::Kill();
    CoutCapture log;
    History().LoadFromFile(CsvPath());
    EXPECT_TRUE(History().GetEntries().empty());
    EXPECT_NE(std::string::npos, log.Text().find("Not reading " + CsvPath() + " : a link or not a regular file"));
    EXPECT_EQ(ownBytes, ReadFile(own));

    // Removes the link and not the file it points at, which is compared once more at the end.
    boost::filesystem::remove(CsvPath());
    WriteFile(temp, "left by a killed run");
    History().Record("new", 2);
    History().SaveToFile(CsvPath(), temp);
    EXPECT_EQ("new;2\r\n", ReadFile(CsvPath()));
    EXPECT_FALSE(boost::filesystem::exists(temp));
    EXPECT_EQ(ownBytes, ReadFile(own));
}

// The entries of a folder whose sync failed, or that was moved away, made
// again or replaced meanwhile, against what is in it now: a file the run
// wrote keeps its entry only when it carries that save time and is durable
// (a new file in a failed folder is not), an earlier entry comes back when
// the file carries it, an entry whose file is gone goes; a folder that
// synced keeps every entry.
TEST_F(ConversionHistoryFile, AfterAFailedSyncOnlyTrueEntriesStay)
{
    // Writes a real preset, because the entries are compared with the save time read from the
    // file.
    const auto save = [this](const std::string& name, std::uint64_t saveTime)
    {
        JuceQuindelLib::PresetData data;
        data.mId.mName = name;
        data.mId.mSaveTime = saveTime;
        ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(mFolder / name, data)) << name;
    };
    boost::filesystem::create_directories(mFolder / "failed");
    boost::filesystem::create_directories(mFolder / "changed");
    boost::filesystem::create_directories(mFolder / "synced");
    // mBefore is the entry from before the run, mRecorded the one the run made, mOnDisk the save
    // time in the file now (none means no file) and mKept the entry expected afterwards. With 10,
    // 20 and 10, the file does not match 20 but matches 10, so 10 comes back. With 10, 20 and 30
    // it matches neither, so the entry goes. With 10, 10 and 30 the run changed nothing, so the
    // entry stays while a file exists.
    const struct
    {
        const char* mName;
        std::optional<std::uint64_t> mBefore;
        std::uint64_t mRecorded;
        std::optional<std::uint64_t> mOnDisk;
        std::optional<std::uint64_t> mKept;
    } cases[] = {
        {"failed/new", std::nullopt, 20, 20, std::nullopt},
        {"failed/replaced", 10, 20, 20, 20},
        {"failed/replaced, the earlier file back", 10, 20, 10, 10},
        {"failed/gone", 10, 20, std::nullopt, std::nullopt},
        {"failed/earlier", 10, 10, 10, 10},
        {"failed/earlier, gone", 10, 10, std::nullopt, std::nullopt},
        {"changed/new", std::nullopt, 20, 20, 20},
        {"changed/new, gone", std::nullopt, 20, std::nullopt, std::nullopt},
        {"changed/replaced, another time", 10, 20, 30, std::nullopt},
        {"changed/earlier, saved since", 10, 10, 30, 10},
        {"synced/new, gone", std::nullopt, 20, std::nullopt, 20},
    };
    ConversionHistory::Entries before;
    for (const auto& c : cases)
    {
        // A path left out of this map had no entry before the run, which is what marks its file as
        // new.
        if (c.mBefore)
            before[mFolder / c.mName] = *c.mBefore;
        History().Record(mFolder / c.mName, c.mRecorded);
        if (c.mOnDisk)
            save(c.mName, *c.mOnDisk);
    }
    const Testing::LogCapture log;
    // The folder "synced" is in neither set, so its entry stays even though no file exists.
    KeepHistoryTrueAfterSync(History(), before, {mFolder / "failed"}, {mFolder / "changed"});
    for (const auto& c : cases)
        EXPECT_EQ(History().Find(mFolder / c.mName), c.mKept) << c.mName;
    // The message comes once for the folder, not once for each of its six entries.
    EXPECT_EQ(log.Matching({"Failed to sync the presets converted into " + mFolder / "failed"}).size(), 1u);
    EXPECT_EQ(log.Matching({"The folder " + mFolder / "changed", "was moved, removed or replaced"}).size(), 1u);
}
