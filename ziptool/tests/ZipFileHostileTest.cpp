/*
 * Feeds damaged and contradictory archives to the ZipFile constructor and checks that it refuses
 * them with a logged CException while its memory use stays in proportion to the input. Most tests
 * take a sound archive, overwrite chosen fields with Patched, and pass the bytes to Load, which
 * returns what happened as an Outcome. The expected messages are compared word for word, including
 * positions and byte counts, so a change to the reader's wording, or to how many bytes it asks for
 * at once, shows up here. The last test replaces chosen damage with random damage from a fixed
 * seed.
 */
#include "ZipTestSupport.h"

#include "TestSupport/CoutCapture.h"
#include "TestSupport/LargestAllocation.h"
#include "core/CException.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace Quindel::zip;
using namespace Quindel::zip::Testing;
using Quindel::CException;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::LargestAllocation;
using Quindel::Testing::LogCapture;

namespace
{
// Positions in the one-file archive "a/b" holding "hello" (109 bytes): local
// header at 0, data at 33, central header at 38, end record at 87.
const std::string kBase = HandArchive({{"a/b", "hello"}});
// The central header starts at 30 + 3 + 5 = 38 and the end record at 38 + 46 + 3 = 87; the end
// record's 22 bytes bring the total to 109. The patches below add a field's offset within its
// record to these.
constexpr std::size_t kLocal = 0;
constexpr std::size_t kCentral = 38;
constexpr std::size_t kEnd = 87;

// A reader allocates at most a small multiple of the archive's own size.
constexpr std::size_t kAllocationSlack = 64 * 1024;
// For the 109 bytes of kBase the limit is 65536 + 16 * 109 = 67280 bytes. The fixed slack leaves
// room for log lines and messages, which do not shrink with the archive.
constexpr std::size_t kSizeFactor = 16;

// What one attempt to load an archive did. The two byte counts answer different questions: the
// largest single request catches a trusted length field, while the peak held catches many moderate
// copies that add up.
struct Outcome
{
    bool mThrown = false;
    std::string mWhat;
    // True when the logged message matches both the expected text and the exception's text. It
    // stays false when nothing was thrown, so tests look at it after mThrown.
    bool mLoggedFirst = false;
    bool mWarnedNoData = false;
    std::size_t mLargestAllocation = 0;
    std::size_t mPeakHeld = 0;
};

// Loads the bytes; a CException must carry the message of a "common" error
// line logged before it.
Outcome Load(const std::string& bytes, const std::string& expectedMessage = "")
{
    const CoutCapture quiet;
    const LogCapture log;
    std::istringstream input(bytes, std::ios::binary);
    Outcome outcome;
    // Set up after the input stream has taken its copy of the bytes, so that copy is made before
    // the measuring object exists.
    const LargestAllocation largest;
    try
    {
        const ZipFile archive(input);
    }
    catch (const CException& error)
    {
        outcome.mThrown = true;
        outcome.mWhat = error.what();
        const std::optional<std::string> message = LoggedMessage(log, "common", "error");
        // what() is a C string: a name holding a zero byte ends it early.
        const std::string visible = message ? std::string(message->c_str()) : std::string();
        // The exception's text is the logged message followed by "(" and the source position. When
        // a zero byte cuts the message short, the suffix is lost as well, so the text must then
        // equal the visible part exactly. An empty expectedMessage accepts whichever message was
        // logged.
        outcome.mLoggedFirst =
            message && (expectedMessage.empty() || *message == expectedMessage) &&
            (visible.size() < message->size() ? outcome.mWhat == visible
                                              : outcome.mWhat.compare(0, visible.size() + 1, visible + "(") == 0);
    }
    outcome.mLargestAllocation = largest.Bytes();
    outcome.mPeakHeld = largest.PeakHeldBytes();
    outcome.mWarnedNoData = Logged(log, "common", "warning", "there is no data in this zip, or it is corrupted");
    return outcome;
}

// Builds the report for a local header that contradicts its central entry. Values are written as
// local[central], in the order CRC-32, compressed size, uncompressed size, method and name; first
// is the version needed, which is reported although it is not compared.
std::string MismatchReport(const std::vector<std::string>& fields, const std::string& first = "0[0]")
{
    // The run of 284 spaces is part of the logged message and has to match exactly.
    std::string report = "incorrect local header always " + first + "\n" + std::string(284, ' ') +
                         "crc32, compressedsize, uncompressed, compressmethod, filename \n";
    for (const std::string& field : fields)
        report += field + "\n";
    return report;
}

// One damaged archive with the full message it must produce; mWhat labels it in a failure report.
struct Case
{
    const char* mWhat;
    std::string mBytes;
    std::string mMessage;
    // The file whose throw the exception names.
    const char* mSource;
};
} // namespace

TEST(ZipFileHostile, EachRefusalNamesWhatWasWrong)
{
    // The two extra bytes push "hello" to position 35. A reader that takes 5 data bytes straight
    // after the name stops at 38, inside the real data, and reports the four bytes found there as
    // a signature.
    HandFile extra("a/b", "hello");
    extra.mLocalExtra = "XY";
    const std::string withLocalExtra = HandArchive({extra});
    // The numbers in the messages follow from the layout. A central name length of 65535 needs 12
    // + 65535 = 65547 bytes at 72, because 34 of the 46 fixed bytes are already read. A local
    // compressed size of 4294967295 needs 2 + 3 + 4294967295 = 4294967300 at 28, counting the
    // extra length field and the name. The decimal signatures 101010256 and 33639248 are
    // 0x06054B50 and 0x02014B50, the end record or central header found where another record was
    // expected.
    const Case cases[] = {
        {"an extra field in a local header", withLocalExtra,
         "incorrect file format, signature of end dir central in zip file is " +
             std::to_string(ReadLe32(withLocalExtra, 38)),
         "ZipFileReading.cpp"},
        {"a second disk", Patched(kBase, kEnd + 4, Le16(1)),
         "We dont support more than one disk, this disk id is 1the central dir records start on disk 0",
         "ZipFileReading.cpp"},
        {"a central directory on another disk", Patched(kBase, kEnd + 6, Le16(3)),
         "We dont support more than one disk, this disk id is 0the central dir records start on disk 3",
         "ZipFileReading.cpp"},
        {"unequal entry counts", Patched(kBase, kEnd + 8, Le16(2)),
         "We dont support more than one disk, this disk id is ", "ZipFileReading.cpp"},
        {"a bad end record signature", Patched(kBase, kEnd, Le32(0x06054B51)),
         "incorrect file format, signature of end dir central in zip file is 101010257", "ZipFileReading.cpp"},
        {"more entries counted than headers present", Patched(kBase, kEnd + 8, Le16(2) + Le16(2)),
         "incorrect file format, signature of dir central in zip file is 101010256", "ZipFileReading.cpp"},
        {"65535 entries counted in a tiny file", Patched(kBase, kEnd + 8, Le16(0xFFFF) + Le16(0xFFFF)),
         "incorrect file format, signature of dir central in zip file is 101010256", "ZipFileReading.cpp"},
        {"a local header offset at the central directory", Patched(kBase, kCentral + 42, Le32(kCentral)),
         "incorrect file format, signature of local header in zip file is 33639248", "ZipFileReading.cpp"},
        {"a local header offset beyond the data", Patched(kBase, kCentral + 42, Le32(1000)),
         "incorrect file format, a local header at position 1000 lies beyond the 109 bytes of the zip file",
         "ArchiveInput.cpp"},
        {"a local header offset of 4 GiB", Patched(kBase, kCentral + 42, Le32(0xFFFFFFFF)),
         "incorrect file format, a local header at position 4294967295 lies beyond the 109 bytes of the zip file",
         "ArchiveInput.cpp"},
        {"a local header offset 3 bytes before the end", Patched(kBase, kCentral + 42, Le32(106)),
         "incorrect file format, zip file truncated: a local header needs 4 bytes at position 106 of 109",
         "ArchiveInput.cpp"},
        {"a local compressed size of 4 GiB", Patched(kBase, kLocal + 18, Le32(0xFFFFFFFF)),
         "incorrect file format, zip file truncated: a local header's name and data needs 4294967300 bytes at "
         "position 28 of 109",
         "ArchiveInput.cpp"},
        {"a central name length beyond the data", Patched(kBase, kCentral + 28, Le16(0xFFFF)),
         "incorrect file format, zip file truncated: a central directory header needs 65547 bytes at position 72 of "
         "109",
         "ArchiveInput.cpp"},
        {"a central comment length beyond the data", Patched(kBase, kCentral + 32, Le16(40)),
         "incorrect file format, zip file truncated: a central directory header needs 55 bytes at position 72 of 109",
         "ArchiveInput.cpp"},
        {"an end record cut short", kBase.substr(0, kEnd + 18),
         "incorrect file format, zip file truncated: the end of central directory record needs 4 bytes at position "
         "103 of 105",
         "ArchiveInput.cpp"},
        {"a local CRC-32 differing", Patched(kBase, kLocal + 14, Le32(0x12345678)),
         MismatchReport({"305419896[907060870]", "5[5]", "5[5]", "0[0]", "a/b[a/b]"}), "ZipFileReading.cpp"},
        {"a central compressed size differing", Patched(kBase, kCentral + 20, Le32(6)),
         MismatchReport({"907060870[907060870]", "5[6]", "5[5]", "0[0]", "a/b[a/b]"}), "ZipFileReading.cpp"},
        {"a local uncompressed size differing", Patched(kBase, kLocal + 22, Le32(9)),
         MismatchReport({"907060870[907060870]", "5[5]", "9[5]", "0[0]", "a/b[a/b]"}), "ZipFileReading.cpp"},
        {"a local method differing", Patched(kBase, kLocal + 8, Le16(8)),
         MismatchReport({"907060870[907060870]", "5[5]", "5[5]", "8[0]", "a/b[a/b]"}), "ZipFileReading.cpp"},
        {"a local name differing in an odd byte", Patched(kBase, kLocal + 31, "\xFF"),
         MismatchReport({"907060870[907060870]", "5[5]", "5[5]", "0[0]",
                         "a\xFF"
                         "b[a/b]"}),
         "ZipFileReading.cpp"},
        {"a local version and CRC-32 differing", Patched(Patched(kBase, kLocal + 4, Le16(20)), kLocal + 14, Le32(1)),
         MismatchReport({"1[907060870]", "5[5]", "5[5]", "0[0]", "a/b[a/b]"}, "20[0]"), "ZipFileReading.cpp"},
    };
    for (const Case& c : cases)
    {
        const Outcome outcome = Load(c.mBytes, c.mMessage);
        // Stops at the first archive that is accepted, since the checks below need an exception
        // text.
        ASSERT_TRUE(outcome.mThrown) << c.mWhat;
        EXPECT_TRUE(outcome.mLoggedFirst) << c.mWhat << "\n" << outcome.mWhat;
        // The 1 is the opening bracket and the 7 the length of "::Line "; the line number after it
        // is left out, so that moving code in the reader does not break the test.
        EXPECT_EQ(outcome.mWhat.substr(0, c.mMessage.size() + 1 + std::string(c.mSource).size() + 7),
                  c.mMessage + "(" + c.mSource + "::Line ")
            << c.mWhat;
        EXPECT_LE(outcome.mLargestAllocation, kAllocationSlack + kSizeFactor * c.mBytes.size()) << c.mWhat;
    }
}

// Only CRC-32, sizes, method and name are compared with the central entry.
TEST(ZipFileHostile, OtherLocalFieldsMayDiffer)
{
    std::string bytes = Patched(kBase, kLocal + 4, Le16(20));
    bytes = Patched(bytes, kLocal + 6, Le16(0x0800));
    // Offset 10 holds the time and offset 12 the date, so one patch of two 16-bit values changes
    // both.
    bytes = Patched(bytes, kLocal + 10, Le16(1) + Le16(2));
    EXPECT_FALSE(Load(bytes).mThrown);
    EXPECT_EQ(Loaded(bytes).GetFiles().at("a/b"), "hello");
}

TEST(ZipFileHostile, StreamThatCannotBeReadIsRefused)
{
    const CoutCapture quiet;
    const LogCapture log;
    // Opening a file that does not exist sets the stream's fail state, so the constructor receives
    // a stream that is already unusable.
    std::ifstream missing("/nonexistent/folder/pack.zip", std::ios::binary);
    EXPECT_THROW(ZipFile archive(missing), CException);
    EXPECT_TRUE(Logged(log, "common", "error", "the zip stream cannot be read"));
}

// Cut anywhere, an archive gives a CException, or the empty-archive warning
// while not even the first signature is whole; so does one whose comment
// runs past its end.
TEST(ZipFileHostile, TruncatedAtEveryOffset)
{
    // The middle entry has no data, so the cuts also fall where one local header directly follows
    // another.
    const std::string bytes = HandArchive({{"Bank/One", "first preset"}, {"Bank/Two", ""}, {"x", "last"}});
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        const Outcome outcome = Load(bytes.substr(0, size));
        // The first signature is 4 bytes long. With 0 to 3 bytes there is nothing to recognise and
        // the archive counts as empty; from 4 bytes on it is known to be a zip, and a missing rest
        // is an error.
        EXPECT_EQ(outcome.mThrown, size >= 4) << size;
        EXPECT_EQ(outcome.mWarnedNoData, size < 4) << size;
        if (outcome.mThrown)
        {
            EXPECT_TRUE(outcome.mLoggedFirst) << size << ": " << outcome.mWhat;
        }
        ASSERT_LE(outcome.mLargestAllocation, kAllocationSlack + kSizeFactor * size) << size;
    }
    // The end record without a comment is 22 bytes long, and its last field, the 16-bit comment
    // length, stands at offset 20.
    const std::size_t end = bytes.size() - 22;
    // Losing one byte or two gives the same request, 2 bytes at end + 20, because the comment
    // length is read as a whole; only the reported total differs.
    const struct
    {
        const char* mWhat;
        std::string mBytes;
        std::string mMessage;
    } cuts[] = {
        {"one byte short", bytes.substr(0, bytes.size() - 1),
         "incorrect file format, zip file truncated: the end of central directory record needs 2 bytes at position " +
             std::to_string(end + 20) + " of " + std::to_string(bytes.size() - 1)},
        {"two bytes short", bytes.substr(0, bytes.size() - 2),
         "incorrect file format, zip file truncated: the end of central directory record needs 2 bytes at position " +
             std::to_string(end + 20) + " of " + std::to_string(bytes.size() - 2)},
        {"a comment longer than what follows", Patched(bytes, end + 20, Le16(3)) + "ab",
         "incorrect file format, zip file truncated: the archive comment needs 3 bytes at position " +
             std::to_string(bytes.size()) + " of " + std::to_string(bytes.size() + 2)},
    };
    for (const auto& cut : cuts)
    {
        const Outcome outcome = Load(cut.mBytes, cut.mMessage);
        EXPECT_TRUE(outcome.mThrown) << cut.mWhat;
        EXPECT_TRUE(outcome.mLoggedFirst) << cut.mWhat << ": " << outcome.mWhat;
    }
    // A comment that fits is read past.
    EXPECT_EQ(Loaded(Patched(bytes, end + 20, Le16(3)) + "abc").GetFiles(), Loaded(bytes).GetFiles());
}

// Local headers nested in another entry's data, or named by several central
// headers, are refused before their data is read: the bytes held stay within
// a small multiple of the archive's size.
TEST(ZipFileHostile, OverlappingEntriesAreRefusedWithinBoundedMemory)
{
    // Position 35 is 30 header bytes plus the 5 of the name "n0000": the second local header sits
    // where the first entry's data begins. In the last case two central headers give the same
    // offset, so an entry overlaps at position 0 as well.
    const struct
    {
        const char* mWhat;
        std::string mBytes;
        std::string mMessage;
    } cases[] = {
        {"1,000 entries over one data run", OverlappingArchive(1000, 1000, 128 * 1024),
         "incorrect file format, the entry n0001 at position 35 overlaps the entry n0000 at position 0"},
        {"65,535 entries declared", OverlappingArchive(1000, 65535, 128 * 1024),
         "incorrect file format, the entry n0001 at position 35 overlaps the entry n0000 at position 0"},
        {"two entries naming one local header", OverlappingArchive(1, 2, 64),
         "incorrect file format, the entry n0000 at position 0 overlaps the entry n0000 at position 0"},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Load(c.mBytes, c.mMessage);
        ASSERT_TRUE(outcome.mThrown) << c.mWhat;
        EXPECT_TRUE(outcome.mLoggedFirst) << c.mWhat << ": " << outcome.mWhat;
        // The peak matters here more than the largest request: a thousand nested entries that each
        // kept a copy of most of a 128 KiB run would hold over 100 MB, though no single copy is
        // big.
        EXPECT_LE(outcome.mPeakHeld, kAllocationSlack + kSizeFactor * c.mBytes.size()) << c.mWhat;
    }
    // The same run as one entry is a sound archive.
    EXPECT_EQ(Loaded(OverlappingArchive(1, 1, 4096)).GetFiles().at("n0000").size(), 4096u - 35u);
}

// Fixed-seed corruption of sizes, lengths, counts and offsets, of a sound
// archive and of one with nested entries: every result is an archive or a
// logged CException, with bounded allocations and bytes held.
TEST(ZipFileHostile, CorruptedFieldsNeverCrashOrAllocateHugely)
{
    const std::string seeds[] = {HandArchive({{"Bank/One", "first preset"}, {"Bank/Two", ""}, {"x", "last"}}),
                                 OverlappingArchive(4, 6, 400)};
    // Values at the edges of signed and unsigned 16- and 32-bit numbers, where length sums and
    // comparisons are most likely to wrap.
    const std::uint32_t values[] = {0, 1, 0x7FFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
    // One generator serves both seeds, so the second archive's damage depends on the draws made
    // for the first. The standard does not fix the distributions' algorithms, so another standard
    // library may produce other damage.
    std::mt19937 random(46);
    for (const std::string& bytes : seeds)
        for (int round = 0; round < 3000; ++round)
        {
            std::string corrupted = bytes;
            const int patches = std::uniform_int_distribution<int>(1, 3)(random);
            for (int patch = 0; patch < patches; ++patch)
            {
                // The range includes size - 4, the last place where a 4-byte patch still fits
                // inside the archive.
                const std::size_t at = std::uniform_int_distribution<std::size_t>(0, corrupted.size() - 4)(random);
                const std::uint32_t value = values[std::uniform_int_distribution<std::size_t>(0, 6)(random)];
                corrupted = Patched(corrupted, at, random() % 2 == 0 ? Le16(value) : Le32(value));
            }
            // Either outcome is accepted, as a patch may hit a field that is not checked. An
            // exception of another type is not caught by Load and fails the test.
            const Outcome outcome = Load(corrupted);
            if (outcome.mThrown)
            {
                EXPECT_TRUE(outcome.mLoggedFirst) << round << ": " << outcome.mWhat;
            }
            ASSERT_LE(outcome.mLargestAllocation, kAllocationSlack + kSizeFactor * corrupted.size()) << round;
            ASSERT_LE(outcome.mPeakHeld, kAllocationSlack + kSizeFactor * corrupted.size()) << round;
        }
}
