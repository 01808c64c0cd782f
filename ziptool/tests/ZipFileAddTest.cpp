/*
 * Tests what AddFile records for a new file and when it refuses one. Most refusals are checked
 * three ways: the false result, the logged warning, and an archive whose files or saved bytes are
 * as they were. Two small stream buffers stand for inputs that are awkward to build for real, one
 * reporting a huge size and one that cannot seek. FixedClock supplies the modification time, which
 * makes saved archives comparable byte for byte.
 */
#include "ZipTestSupport.h"

#include "TestSupport/CoutCapture.h"
#include "TestSupport/LargestAllocation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::LargestAllocation;
using Quindel::Testing::LogCapture;

namespace
{
// A stream that claims a size without holding the bytes.
class ClaimedSizeBuffer : public std::streambuf
{
public:
    explicit ClaimedSizeBuffer(std::streamoff size) : mSize(size) {}

protected:
    // Seeking to the end reports the claimed size, which is how a caller can measure the stream
    // without reading it. The position is not checked against the size, and a read would find no
    // bytes, since underflow keeps its default of end of file.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override
    {
        const off_type base = direction == std::ios_base::end ? mSize : direction == std::ios_base::cur ? mPosition : 0;
        mPosition = base + offset;
        return pos_type(mPosition);
    }
    // An absolute seek arrives here and not in seekoff; the inherited version would fail, so both
    // are overridden and share mPosition.
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    std::streamoff mSize;
    std::streamoff mPosition = 0;
};

// A stream that cannot seek, like a pipe.
class UnseekableBuffer : public std::streambuf
{
};
} // namespace

TEST(ZipFileAdd, EntryHoldsSizesCrcStampAndOffsetOnly)
{
    const ZipFile archive = Added({{"one", "hello"}, {"two/empty", ""}, {"three", "123456789"}});
    const std::vector<ZipFile::DirectoryEntry>& entries = archive.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    // A local header takes 30 bytes plus its name, followed by the data: "one" with 5 bytes ends
    // at 38, and "two/empty" with no data adds 30 + 9, so "three" starts at 77.
    const std::uint32_t offsets[] = {0, 30 + 3 + 5, 30 + 3 + 5 + 30 + 9};
    const std::uint32_t crcs[] = {0x3610A686u, 0u, 0xCBF43926u};
    const std::uint32_t sizes[] = {5, 0, 9};
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const ZipFile::DirectoryEntry& e = entries[i];
        EXPECT_EQ(e.mLocalHeaderOffset, offsets[i]) << i;
        EXPECT_EQ(e.mCrc32, crcs[i]) << i;
        EXPECT_EQ(e.mCompressedSize, sizes[i]) << i;
        EXPECT_EQ(e.mUncompressedSize, sizes[i]) << i;
        EXPECT_EQ(e.mLastModificationTime, kFixedDosTime) << i;
        EXPECT_EQ(e.mLastModificationDate, kFixedDosDate) << i;
        // Adding the seven fields tests them in one go, as a single nonzero field makes the sum
        // nonzero.
        EXPECT_EQ(e.mVersionMadeBy + e.mVersionNeeded + e.mFlags + e.mCompressionMethod + e.mDiskNumberStart +
                      e.mInternalAttributes + e.mExternalAttributes,
                  0u)
            << i;
        EXPECT_TRUE(e.mExtraField.empty() && e.mFileComment.empty()) << i;
    }
    EXPECT_EQ(archive.GetFiles().at("three"), "123456789");
}

TEST(ZipFileAdd, SameNameTwiceIsRefusedAndChangesNothing)
{
    const CoutCapture quiet;
    const LogCapture log;
    ZipFile archive = Added({{"a", "first"}});
    // The saved bytes cover entries as well as data, so comparing them later also shows that no
    // second entry was added.
    const std::string before = Saved(archive);
    std::istringstream second("second");
    EXPECT_FALSE(archive.AddFile("a", second, FixedClock));
    EXPECT_EQ(Saved(archive), before);
    EXPECT_EQ(archive.GetFiles().at("a"), "first");
    EXPECT_TRUE(Logged(log, "common", "warning", "This file a is already in the ZipFile"));
}

// Without a local time the data stays in the map without an entry: it is not
// written, and the name stays taken.
TEST(ZipFileAdd, NoLocalTimeLeavesTheDataUnwritten)
{
    const CoutCapture quiet;
    const LogCapture log;
    ZipFile archive = Added({{"kept", "k"}});
    std::istringstream data("lost");
    // The empty optional is how a clock reports that it has no local time.
    EXPECT_FALSE(archive.AddFile("late", data, [] { return std::optional<std::tm>(); }));
    EXPECT_EQ(log.Matching({" | internal        | error  | error retrieving localtime ZipFile.cpp:",
                            " [ Quindel::zip::ZipFile::AddFile ] \n"})
                  .size(),
              1u);
    EXPECT_EQ(Saved(archive), HandArchive({{"kept", "k"}}));
    EXPECT_EQ(archive.GetFiles().count("late"), 1u);
    // A working clock does not help now: the name is looked for in the data map, where the first
    // attempt left it.
    std::istringstream again("again");
    EXPECT_FALSE(archive.AddFile("late", again, FixedClock));
}

// Sizes, names and counts that the format's fields cannot hold are refused
// before anything is read, so Save never writes an archive that reads back
// short.
TEST(ZipFileAdd, FilesBeyondTheFormatsLimitsAreRefused)
{
    const CoutCapture quiet;
    const LogCapture log;
    ZipFile archive;
    {
        // 5 GiB is 5368709120 bytes, above the 4294967295 that a 32-bit size field can hold.
        ClaimedSizeBuffer huge(std::streamoff{5} << 30);
        std::istream stream(&huge);
        const LargestAllocation largest;
        EXPECT_FALSE(archive.AddFile("huge", stream, FixedClock));
        // No single allocation reached 1 MiB, so the refusal came from the reported size and not
        // from reading the content into memory.
        EXPECT_LT(largest.Bytes(), 1u << 20);
    }
    EXPECT_TRUE(Logged(log, "common", "warning",
                       "This file huge does not fit in a zip archive: it is larger than 4294967295 bytes"));

    std::istringstream data("x");
    // One byte more than the 16-bit name length field can hold.
    const std::string longName(65536, 'n');
    EXPECT_FALSE(archive.AddFile(longName, data, FixedClock));
    EXPECT_TRUE(
        Logged(log, "common", "warning",
               "This file " + longName + " does not fit in a zip archive: its name is longer than 65535 bytes"));
    EXPECT_TRUE(archive.GetFiles().empty());
    EXPECT_EQ(Saved(archive), Saved(ZipFile()));
}

TEST(ZipFileAdd, NoMoreThan65535Entries)
{
    // The full archive is loaded from hand-made bytes because AddFile would refuse the repeated
    // name. With 65535 entries the 16-bit count is at its maximum, and one more would wrap it to
    // 0.
    const CoutCapture quiet;
    const LogCapture log;
    // Entries of one name share the map's first data.
    ZipFile archive = Loaded(HandArchive(std::vector<HandFile>(65535, HandFile{"same", ""})));
    ASSERT_EQ(archive.GetEntries().size(), 65535u);
    std::istringstream data("x");
    EXPECT_FALSE(archive.AddFile("one more", data, FixedClock));
    EXPECT_TRUE(Logged(log, "common", "warning",
                       "This file one more does not fit in a zip archive: the archive already holds 65535 entries"));
    EXPECT_EQ(archive.GetFiles().count("one more"), 0u);
}

TEST(ZipFileAdd, UnreadableStreamIsRefused)
{
    const CoutCapture quiet;
    const LogCapture log;
    ZipFile archive;
    // A plain std::streambuf answers seeks with -1, so the size of this stream cannot be found
    // out.
    UnseekableBuffer pipe;
    std::istream stream(&pipe);
    EXPECT_FALSE(archive.AddFile("pipe", stream, FixedClock));
    EXPECT_TRUE(Logged(log, "common", "warning", "This file pipe cannot be read from its stream"));
    EXPECT_TRUE(archive.GetFiles().empty());
}
