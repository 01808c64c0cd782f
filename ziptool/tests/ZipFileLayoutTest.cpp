/*
 * Pins the written bytes of an archive: the end record alone, one file field by field, and several
 * files against HandArchive, which builds the expected bytes apart from Save. A change to field
 * order, width or default shows up here even if the reader would still accept the result.
 */
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;

TEST(ZipFileLayout, EmptyArchiveIsTheEndRecordAlone)
{
    const std::string expected = Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le32(0) + Le32(0) + Le16(0);
    EXPECT_EQ(Saved(ZipFile()), expected);
    EXPECT_EQ(expected.size(), 22u);
}

// Every number but sizes, CRC-32, time, date and offsets is 0 for an added
// file; the central directory starts after the local header and data.
TEST(ZipFileLayout, OneFileByteForByte)
{
    const std::uint32_t crc = 0x3610A686; // "hello"
    const std::string local = Le32(0x04034B50) + Le16(0) + Le16(0) + Le16(0) + Le16(28079) + Le16(22639) + Le32(crc) +
                              Le32(5) + Le32(5) + Le16(3) + Le16(0) + "a/b" + "hello";
    const std::string central = Le32(0x02014B50) + Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le16(28079) + Le16(22639) +
                                Le32(crc) + Le32(5) + Le32(5) + Le16(3) + Le16(0) + Le16(0) + Le16(0) + Le16(0) +
                                Le32(0) + Le32(0) + "a/b";
    // The central directory is 46 + 3 = 49 bytes long and starts at 30 + 3 + 5 = 38; with the 22
    // bytes of the end record the archive has 109.
    const std::string end = Le32(0x06054B50) + Le16(0) + Le16(0) + Le16(1) + Le16(1) + Le32(49) + Le32(38) + Le16(0);

    const std::string saved = Saved(Added({{"a/b", "hello"}}));
    EXPECT_EQ(saved, local + central + end);
    EXPECT_EQ(saved.size(), 109u);
}

TEST(ZipFileLayout, SeveralFilesFollowTheFormatInAddingOrder)
{
    std::string binary;
    for (int byte = 255; byte >= 0; --byte)
        binary += static_cast<char>(byte);
    // The last name sorts before the others, so writing in name order instead of adding order
    // would fail.
    const std::vector<HandFile> files = {
        {"Pads/Warm", "22 serialization::archive 17"},
        {"empty", ""},
        {"B\xC3\xA4nk/\xFF\x01name", binary},
        {"A/first-in-name-order", "x"},
    };
    EXPECT_EQ(Saved(Added(files)), HandArchive(files));
}

TEST(ZipFileLayout, WritesFromTheStartOfTheStream)
{
    std::stringstream output(std::ios::in | std::ios::out | std::ios::binary);
    // This leaves the write position at 49, where the archive would begin if Save did not go back
    // to 0.
    output << "stale bytes before the archive that it overwrites";
    ZipFile archive = Added({{"n", "12345"}});
    const std::string expected = Saved(archive);
    ZipFile::Save(output, archive);
    EXPECT_EQ(output.str().substr(0, expected.size()), expected);
}
