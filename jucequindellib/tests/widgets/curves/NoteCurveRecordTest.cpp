// The note curve's point record: its bytes, and the records it refuses.
#include "NoteCurveFixtures.h"

#include "widgets/curves/NoteCurveRecord.h"

#include <gtest/gtest.h>

#include <limits>

namespace Quindel::JuceQuindelLib::Testing
{
namespace
{
// The size is passed along with the pointer, so zero bytes inside a record do not end it. The
// block is built from the string's own buffer; the callers here keep that string alive until
// FromBytes has returned.
DataBlock BlockOf(const std::string& bytes)
{
    return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// Checks ToBytes against bytes laid out by the fixture's writer, which shares no code with the
// record. The writer leaves unused slots at zero, so the comparison also requires zeros in points
// 3 to 31 and bends 2 to 30.
TEST(NoteCurveRecordTest, TheRecordIsWrittenLeastSignificantByteFirstAtItsOffsets)
{
    NoteCurveRecord record;
    record.mCount = 3;
    record.mX = {0.0f, 0.25f, 1.0f};
    record.mY = {0.5f, 0.125f, 0.75f};
    record.mBend = {1.5f, -2.0f};
    const std::string expected = NoteCurveRecordWriter()
                                     .Points({{0.0f, 0.5f}, {0.25f, 0.125f}, {1.0f, 0.75f}})
                                     .Bend(0, 1.5f)
                                     .Bend(1, -2.0f)
                                     .Bytes();
    EXPECT_EQ(record.ToBytes(), expected);
    // The length 4 is needed because the literal holds zero bytes; without it the string would end
    // after \x03. This pins the byte order with a value that does not come from the writer's own
    // shifting.
    EXPECT_EQ(expected.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
    std::string reason;
    const auto read = NoteCurveRecord::FromBytes(BlockOf(expected), reason);
    ASSERT_TRUE(read.has_value()) << reason;
    EXPECT_EQ(read->ToBytes(), expected);
}

TEST(NoteCurveRecordTest, ARecordThatHoldsNoValidCurveIsRefusedWithWhy)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The smallest curve that is accepted, two points. Most cases start from it and change one
    // thing, so the refusal can only come from that change.
    const std::string good = NoteCurveRecordWriter().Points({{0.0f, 0.5f}, {1.0f, 0.5f}}).Bytes();
    struct Case
    {
        const char* mWhat;
        std::string mBytes;
        const char* mReason;
    };
    // The limits follow from the layout: x fills bytes 4 to 131, which is 32 floats, so a count of
    // 33 is the first that is too large. Bend 30 sits at 260 + 120 = 380 and is the last float of
    // the record, far beyond the single segment that two points have, yet it must still be finite.
    const Case cases[] = {
        {"383 bytes", good.substr(0, 383), "383 bytes"},
        {"no bytes", std::string(), "0 bytes"},
        {"count 1", NoteCurveRecordWriter().Points({{0.0f, 0.5f}}).Bytes(), "counts 1"},
        {"count 33", NoteCurveRecordWriter(good).Count(33).Bytes(), "counts 33"},
        {"count -1", NoteCurveRecordWriter(good).Count(-1).Bytes(), "counts -1"},
        {"a NaN x", NoteCurveRecordWriter(good).Point(1, nan, 0.5f).Bytes(), "not finite"},
        {"an infinite bend", NoteCurveRecordWriter(good).Bend(0, infinity).Bytes(), "not finite"},
        {"a NaN past the count", NoteCurveRecordWriter(good).Bend(30, nan).Bytes(), "not finite"},
        // The curve's arithmetic overflows to values that are not numbers.
        {"a bend of 800", NoteCurveRecordWriter(good).Bend(0, 800.0f).Bytes(), "bend of segment 0 is beyond 40"},
        {"a bend of -1e30", NoteCurveRecordWriter(good).Bend(0, -1e30f).Bytes(), "bend of segment 0 is beyond 40"},
        {"a decreasing x", NoteCurveRecordWriter().Points({{0.0f, 0.5f}, {0.6f, 0.5f}, {0.4f, 0.5f}}).Bytes(),
         "point 2"},
        {"a point past the count", NoteCurveRecordWriter(good).Point(2, 0.5f, 0.5f).Bytes(), "more points"},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop so that text left by an earlier case cannot satisfy the search
        // below.
        std::string reason;
        EXPECT_FALSE(NoteCurveRecord::FromBytes(BlockOf(c.mBytes), reason).has_value()) << c.mWhat;
        EXPECT_NE(reason.find(c.mReason), std::string::npos) << c.mWhat << ": " << reason;
    }
}

TEST(NoteCurveRecordTest, ALongerBlockAndAFirstPointAtTheCornerAreRead)
{
    // 384 bytes of record and 4 more: a block that is too short is refused, but surplus bytes at
    // its end are ignored.
    const std::string bytes = NoteCurveRecordWriter().Points({{0.0f, 0.0f}, {1.0f, 1.0f}}).Bytes() + "tail";
    std::string reason;
    const auto read = NoteCurveRecord::FromBytes(BlockOf(bytes), reason);
    ASSERT_TRUE(read.has_value()) << reason;
    EXPECT_EQ(read->mCount, 2);
    EXPECT_EQ(read->mX[1], 1.0f);
}
} // namespace
} // namespace Quindel::JuceQuindelLib::Testing
