/*
 * Tests reading sound or merely unusual archives: what comes back after a round trip, which stored
 * fields are kept, and which oddities are tolerated with a log line instead of an exception.
 * Archives come either from Added and Saved, or from HandArchive when a field must hold something
 * that AddFile does not write. Entries and data are checked apart, since the entries keep the
 * directory's order and duplicates while the map holds one data string per name.
 */
#include "ZipTestSupport.h"

#include "TestSupport/CoutCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::LogCapture;

namespace
{
// Compares field by field, so a field added to DirectoryEntry has to be added here too, or the
// round trip test will not notice its loss.
bool SameEntry(const ZipFile::DirectoryEntry& a, const ZipFile::DirectoryEntry& b)
{
    return a.mVersionMadeBy == b.mVersionMadeBy && a.mVersionNeeded == b.mVersionNeeded && a.mFlags == b.mFlags &&
           a.mCompressionMethod == b.mCompressionMethod && a.mLastModificationTime == b.mLastModificationTime &&
           a.mLastModificationDate == b.mLastModificationDate && a.mCrc32 == b.mCrc32 &&
           a.mCompressedSize == b.mCompressedSize && a.mUncompressedSize == b.mUncompressedSize &&
           a.mDiskNumberStart == b.mDiskNumberStart && a.mInternalAttributes == b.mInternalAttributes &&
           a.mExternalAttributes == b.mExternalAttributes && a.mLocalHeaderOffset == b.mLocalHeaderOffset &&
           a.mFileName == b.mFileName && a.mExtraField == b.mExtraField && a.mFileComment == b.mFileComment;
}

// The same size and seed give the same bytes, so a failure can be repeated.
std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}
} // namespace

TEST(ZipFileRead, RoundTripKeepsNamesBytesAndEntries)
{
    // The names include an empty one, one with a zero byte, whose length must be given because a
    // literal would end there, and one that is not valid UTF-8. The 100000 data bytes need more
    // than 16 bits for their size.
    const std::vector<HandFile> files = {
        {"Bank/Lead", "22 serialization::archive 17 0 0"},
        {"", "a file without a name"},
        {"empty", ""},
        {std::string("nul\0inside", 10), RandomBytes(256, 1)},
        {"B\xC3\xA4nk/\xE2\x99\xAB \xFF\xFE", RandomBytes(100000, 2)},
        {std::string(1000, 'L'), "long name"},
    };
    const ZipFile written = Added(files);
    const std::string bytes = Saved(written);
    const ZipFile read = Loaded(bytes);

    EXPECT_EQ(read.GetFiles(), written.GetFiles());
    ASSERT_EQ(read.GetEntries().size(), written.GetEntries().size());
    for (std::size_t i = 0; i < read.GetEntries().size(); ++i)
    {
        const ZipFile::DirectoryEntry& entry = read.GetEntries()[i];
        EXPECT_TRUE(SameEntry(entry, written.GetEntries()[i])) << i;
        // Goes back to the raw bytes, as equal entries alone would not show that the offset points
        // at a real local header with the name 30 bytes after it.
        EXPECT_EQ(ReadLe32(bytes, entry.mLocalHeaderOffset), 0x04034B50u) << i;
        EXPECT_EQ(bytes.substr(entry.mLocalHeaderOffset + 30, entry.mFileName.size()), entry.mFileName) << i;
    }
}

TEST(ZipFileRead, CentralFieldsAreReadAsStored)
{
    HandFile file("Pads/Warm", "data");
    file.mVersionMadeBy = 0x031E;
    file.mVersionNeeded = 20;
    // The explicit length of 9 keeps the bytes after the embedded zero.
    file.mCentralExtra = std::string("UT\x05\x00\x03\x01\x02\x03\x04", 9);
    file.mComment = "a comment";
    const ZipFile read = Loaded(HandArchive({{"first", "1"}, file}));
    ASSERT_EQ(read.GetEntries().size(), 2u);
    const ZipFile::DirectoryEntry& entry = read.GetEntries()[1];
    EXPECT_EQ(entry.mVersionMadeBy, 0x031E);
    EXPECT_EQ(entry.mVersionNeeded, 20);
    EXPECT_EQ(entry.mLastModificationTime, kFixedDosTime);
    EXPECT_EQ(entry.mLastModificationDate, kFixedDosDate);
    EXPECT_EQ(entry.mCrc32, ReferenceCrc32("data"));
    // The first entry takes 30 header bytes, 5 for the name "first" and 1 of data, so this one
    // starts at 36.
    EXPECT_EQ(entry.mLocalHeaderOffset, 30u + 5 + 1);
    EXPECT_EQ(entry.mExtraField, file.mCentralExtra);
    EXPECT_EQ(entry.mFileComment, "a comment");
    EXPECT_EQ(read.GetFiles().at("Pads/Warm"), "data");
}

TEST(ZipFileRead, AddingToAReadArchiveAppendsAfterItsData)
{
    ZipFile archive = Loaded(HandArchive({{"a", "one"}, {"b", ""}}));
    std::istringstream data("three");
    ASSERT_TRUE(archive.AddFile("c", data, FixedClock));
    // The new entry has to start where the loaded data ends: "a" takes 30 + 1 + 3 and "b" 30 + 1,
    // which puts "c" at 65. The old entries must come through unchanged for the bytes to match.
    EXPECT_EQ(Saved(archive), HandArchive({{"a", "one"}, {"b", ""}, {"c", "three"}}));
}

TEST(ZipFileRead, SameNameTwiceKeepsTheFirstData)
{
    const ZipFile read = Loaded(HandArchive({{"twin", "first"}, {"other", "o"}, {"twin", "second"}}));
    // Both "twin" entries stay in the directory, but they share one place in the map, and the data
    // read first wins.
    EXPECT_EQ(read.GetEntries().size(), 3u);
    EXPECT_EQ(read.GetFiles().size(), 2u);
    EXPECT_EQ(read.GetFiles().at("twin"), "first");
}

// Anything that does not start with a local header reads as an empty archive
// with a warning, not as an error.
TEST(ZipFileRead, NoLocalHeaderGivesAnEmptyArchiveWithAWarning)
{
    // A saved empty archive is among these, because it starts with the end record's signature. The
    // others are no bytes, a signature cut to 3 bytes, plain text, and a central header signature
    // in first place.
    const std::string inputs[] = {Saved(ZipFile()), "", "PK\x03", "plain text, not a zip", Le32(0x02014B50)};
    for (const std::string& bytes : inputs)
    {
        const CoutCapture quiet;
        const LogCapture log;
        const ZipFile read = Loaded(bytes);
        EXPECT_TRUE(read.GetFiles().empty()) << bytes;
        EXPECT_TRUE(read.GetEntries().empty()) << bytes;
        EXPECT_TRUE(Logged(log, "common", "warning", "there is no data in this zip, or it is corrupted")) << bytes;
    }
}

// The scanned start of the central directory is used; a different offset in
// the end record is only logged.
TEST(ZipFileRead, CentralOffsetDisagreeingWithTheScanIsOnlyLogged)
{
    const CoutCapture quiet;
    const LogCapture log;
    const std::string bytes = HandArchive({{"a/b", "hello"}});
    // The end record starts at 87 and holds the directory's offset at 16; the true value is 38,
    // and 7 contradicts it.
    const ZipFile read = Loaded(Patched(bytes, 87 + 16, Le32(7)));
    EXPECT_EQ(read.GetFiles().at("a/b"), "hello");
    EXPECT_TRUE(Logged(log, "common", "error",
                       "the position of the central directory computed by parsing the file and the one using the end "
                       "central dir are different"));
}

// Nothing is decompressed: another method's bytes come back as stored.
TEST(ZipFileRead, CompressedEntryComesBackRaw)
{
    const std::string raw = "\xCB\x48\xCD\xC9\xC9\x07\x00";
    const ZipFile read = Loaded(HandArchive({{"deflated", raw, 8}, {"stored", "s"}}));
    // The method number is kept with the raw bytes, so a caller can tell that they are still
    // compressed.
    EXPECT_EQ(read.GetEntries()[0].mCompressionMethod, 8);
    EXPECT_EQ(read.GetFiles().at("deflated"), raw);
    EXPECT_EQ(read.GetFiles().at("stored"), "s");
}
