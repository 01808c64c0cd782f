// The version record stamped at the end of a file: its exact bytes, reading
// it back, replacing it, and files that carry none.
#include "platform/FileVersionRecord.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

namespace Quindel::Platform
{
namespace
{
// The record as the stamp lays it out, written by hand.
std::string RecordBytes(std::uint32_t most, std::uint32_t least)
{
    // Each word goes out with its lowest byte first: 0x00010002 becomes 02 00 01 00. Two words of
    // 4 bytes and the marker of 16 make a record of 24 bytes. Writing it by hand keeps the
    // expected bytes independent of the code under test.
    std::string bytes;
    for (const std::uint32_t word : {most, least})
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((word >> (8 * i)) & 0xFF);
    return bytes + "QuindelFileVer01";
}

TEST(FileVersionRecord, ReadsTheRecordAtTheEndOfAnyFile)
{
    const Testing::TempFolder folder;
    // The literal is split after \x7f because the E of "ELF" is a hex digit and would join the
    // escape. The 9 counts that byte and the 8 of "ELF body".
    Testing::WriteFile(folder / "program", std::string("\x7f"
                                                       "ELF body",
                                                       9) +
                                               RecordBytes(0x00010002, 0x00030004));
    EXPECT_EQ(ReadFileVersionRecord(folder / "program"), (FileVersionRecord{0x00010002, 0x00030004}));
    // A file that is nothing but a record is read too.
    Testing::WriteFile(folder / "bare", RecordBytes(0x012C0001, 0));
    EXPECT_EQ(ReadFileVersionRecord(folder / "bare"), (FileVersionRecord{0x012C0001, 0}));
}

TEST(FileVersionRecord, FilesWithoutARecordHaveNoVersion)
{
    const Testing::TempFolder folder;
    Testing::WriteFile(folder / "plain", "no record in here, not even at the end");
    // The marker alone has 16 bytes, too few for the 24 of a whole record.
    Testing::WriteFile(folder / "short", "QuindelFileVer01");
    // The record counts only as the very last bytes, so anything after it hides it.
    Testing::WriteFile(folder / "inside", RecordBytes(1, 2) + "trailing bytes");
    Testing::WriteFile(folder / "empty", "");
    for (const char* name : {"plain", "short", "inside", "empty", "missing"})
        EXPECT_EQ(ReadFileVersionRecord(folder / name), std::nullopt) << name;
    // A folder's path gives no version either.
    EXPECT_EQ(ReadFileVersionRecord(folder.Path()), std::nullopt);
}

TEST(FileVersionRecord, StampingAppendsOnceAndReplacesAnEarlierRecord)
{
    const Testing::TempFolder folder;
    const std::string path = folder / "library";
    Testing::WriteFile(path, "content");
    ASSERT_TRUE(WriteFileVersionRecord(path, FileVersionRecord{0x00010000, 0x0000001D}));
    EXPECT_EQ(Testing::ReadFile(path), "content" + RecordBytes(0x00010000, 0x0000001D));
    // The second stamp takes the place of the first: the content before it stays, and the file
    // still ends in a single record.
    ASSERT_TRUE(WriteFileVersionRecord(path, FileVersionRecord{0x00020000, 0}));
    EXPECT_EQ(Testing::ReadFile(path), "content" + RecordBytes(0x00020000, 0));
    // Stamping a path where no file exists is reported as a failure.
    EXPECT_FALSE(WriteFileVersionRecord(folder / "missing", FileVersionRecord{}));
}

TEST(FileVersionRecord, VersionTextsOfFourSixteenBitParts)
{
    const std::pair<const char*, std::optional<FileVersionRecord>> cases[] = {
        {"1.0.0.29", FileVersionRecord{0x00010000, 0x0000001D}},
        {"65535.1.2.65535", FileVersionRecord{0xFFFF0001, 0x0002FFFF}},
        {"300.1.0.0", FileVersionRecord{0x012C0001, 0}},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2.3.65536", std::nullopt},
        {"1..3.4", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"1.2.3.x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFileVersionText(text), expected) << text;
}
} // namespace
} // namespace Quindel::Platform
