#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Conversion/ConversionHistory.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Quindel;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;
using Quindel::Testing::WriteFile;

namespace
{
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

class ConversionHistoryFile : public ::testing::Test
{
protected:
    ConversionHistoryFile() { ConversionHistory::Kill(); }
    ~ConversionHistoryFile() override { ConversionHistory::Kill(); }

    ConversionHistory& History() { return *ConversionHistory::GetInstance(); }
    std::string CsvPath() const { return mFolder / "converted.csv"; }

    TempFolder mFolder;
};
} // namespace

TEST_F(ConversionHistoryFile, WritesSortedLinesWithCarriageReturns)
{
    History().Record("/d/New V3/User/b/x", 5);
    History().Record("/d/New V3/User/a/y", kMax);
    History().Record("/d/New V3/User/B/z", 7);
    SaveConversionHistory(mFolder.Path());

    EXPECT_EQ("/d/New V3/User/B/z;7\r\n/d/New V3/User/a/y;18446744073709551615\r\n/d/New V3/User/b/x;5\r\n",
              ReadFile(CsvPath()));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "converted-temp.csv"));

    ConversionHistory::Kill();
    LoadConversionHistory(mFolder.Path());
    EXPECT_EQ(3u, History().GetEntries().size());
    EXPECT_EQ(std::optional<std::uint64_t>(kMax), History().Find("/d/New V3/User/a/y"));
}

TEST_F(ConversionHistoryFile, LaterLinesWinAndTheLastLineNeedsNoEnd)
{
    WriteFile(CsvPath(), "k;1\r\nm;3\nk;2\r\nlast;9");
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
    const std::string ownBytes = "old;1\r\nthe user's own bytes\r\n";
    const std::string temp = mFolder / "converted-temp.csv";
    WriteFile(own, ownBytes);
    History().Record("new", 2);

    boost::filesystem::create_symlink(own, temp);
    EXPECT_THROW(History().SaveToFile(CsvPath(), temp), std::runtime_error);
    EXPECT_TRUE(boost::filesystem::is_symlink(temp));
    boost::filesystem::remove(temp);

    boost::filesystem::create_symlink(own, CsvPath());
    ConversionHistory::Kill();
    CoutCapture log;
    History().LoadFromFile(CsvPath());
    EXPECT_TRUE(History().GetEntries().empty());
    EXPECT_NE(std::string::npos, log.Text().find("Not reading " + CsvPath() + " : a link or not a regular file"));
    EXPECT_EQ(ownBytes, ReadFile(own));

    boost::filesystem::remove(CsvPath());
    WriteFile(temp, "left by a killed run");
    History().Record("new", 2);
    History().SaveToFile(CsvPath(), temp);
    EXPECT_EQ("new;2\r\n", ReadFile(CsvPath()));
    EXPECT_FALSE(boost::filesystem::exists(temp));
    EXPECT_EQ(ownBytes, ReadFile(own));
}
