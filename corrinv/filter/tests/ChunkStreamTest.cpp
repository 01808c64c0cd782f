/*
 * Pins down the byte layout of the chunk stream and how its reader behaves on good and broken
 * input. A chunk is a magic word, a tag and a payload size, each four bytes with the lowest byte
 * first, followed by the payload. The writer tests compare raw bytes, and the reader tests feed it
 * written or handmade streams and check the return value, the payload and the text printed to
 * standard output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FilterFixtures.h"
#include "filter/ChunkTags.h"
#include "filter/ChunksReader.h"
#include "filter/ChunksWriter.h"

namespace Quindel::Processor
{
namespace
{
using test::BytesOf;

using Bytes = std::vector<uint8_t>;

TEST(ChunkTags, AreTheBigEndianValueOfTheirCharacters)
{
    // The first character sits in the highest byte: 'i' is 0x69, 'n' 0x6E, 'f' 0x66 and 'o' 0x6F.
    // Shorter tags are filled up with a space, 0x20, as the last one shows.
    EXPECT_EQ(kTagInfo, 0x696E666F);
    EXPECT_EQ(kTagMult, 0x6D756C74);
    EXPECT_EQ(kTagCmul, 0x636D756C);
    EXPECT_EQ(kTagProg, 0x70726F67);
    EXPECT_EQ(kTagCach, 0x63616368);
    EXPECT_EQ(kTagEnd, 0x656E6420);
}

TEST(ChunksWriter, AnEmptyChunkIsTwelveBytesWithTheTagReversed)
{
    juce::MemoryOutputStream out;
    ChunksWriter writer(out);
    writer.BeginChunk();
    writer.WriteChunk(kTagEnd);
    EXPECT_EQ(BytesOf(out), (Bytes{0x6B, 0x68, 0x63, 0x61, 0x20, 0x64, 0x6E, 0x65, 0, 0, 0, 0}));
}

TEST(ChunksWriter, InfoWithTwelveBytesIsTwentyFourBytes)
{
    juce::MemoryOutputStream out;
    ChunksWriter writer(out);
    juce::OutputStream& payload = writer.BeginChunk();
    payload.writeString("version");
    payload.writeInt(2);
    writer.WriteChunk(kTagInfo);
    // The payload is "version" with its closing zero, 8 bytes, plus a 4-byte integer: 12, stored
    // as 0x0C. With the 12-byte header that makes 24.
    const Bytes expected{0x6B, 0x68, 0x63, 0x61, 0x6F, 0x66, 0x6E, 0x69, 0x0C, 0, 0, 0,
                         'v',  'e',  'r',  's',  'i',  'o',  'n',  0,    2,    0, 0, 0};
    EXPECT_EQ(BytesOf(out), expected);
}

TEST(ChunksWriter, EachChunkCarriesOnlyItsOwnPayload)
{
    juce::MemoryOutputStream out;
    ChunksWriter writer(out);
    writer.BeginChunk().writeInt(0x11111111);
    writer.WriteChunk(kTagProg);
    // A chunk begun and abandoned leaves nothing behind.
    writer.BeginChunk().writeInt(0x22222222);
    writer.BeginChunk().writeShort(0x3344);
    writer.WriteChunk(kTagCach);
    const Bytes bytes = BytesOf(out);
    // The chunks take 12 + 4 and 12 + 2 bytes, so the second starts at 16, its size is at 24 and
    // its payload at 28. Had the abandoned integer leaked in, that size would be 6 instead of 2.
    ASSERT_EQ(bytes.size(), 16u + 14u);
    EXPECT_EQ(bytes[8], 4);
    EXPECT_EQ(bytes[24], 2);
    EXPECT_EQ(bytes[28], 0x44);
    EXPECT_EQ(bytes[29], 0x33);
}

TEST(ChunksReader, ReadsWhatTheWriterWroteAndStopsSilentlyAtTheEnd)
{
    juce::MemoryOutputStream out;
    ChunksWriter writer(out);
    writer.BeginChunk().writeString("abc");
    writer.WriteChunk(kTagMult);
    writer.BeginChunk();
    writer.WriteChunk(kTagEnd);

    juce::MemoryInputStream in(out.getData(), out.getDataSize(), false);
    ChunksReader reader(in);
    juce::MemoryBlock payload;
    int32_t id = 0;
    testing::internal::CaptureStdout();
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(id, kTagMult);
    EXPECT_EQ(BytesOf(payload), (Bytes{'a', 'b', 'c', 0}));
    // The reader appends to the block, so the caller has to empty it between chunks to see one
    // payload at a time.
    payload.setSize(0);
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(id, kTagEnd);
    EXPECT_EQ(payload.getSize(), 0u);
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ChunksReader, TwoChunksIntoOneBlockLeaveBothPayloads)
{
    juce::MemoryOutputStream out;
    ChunksWriter writer(out);
    writer.BeginChunk().writeByte(1);
    writer.WriteChunk(kTagCach);
    writer.BeginChunk().writeByte(2);
    writer.WriteChunk(kTagCach);
    juce::MemoryInputStream in(out.getData(), out.getDataSize(), false);
    ChunksReader reader(in);
    juce::MemoryBlock payload;
    int32_t id = 0;
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(BytesOf(payload), (Bytes{1, 2}));
}

struct BadChunkCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Bytes stream;
    // What the failed read has already appended to the block; it is not rolled back.
    Bytes payloadLeft;
    const char* message;
};

class ChunksReaderFailure : public testing::TestWithParam<BadChunkCase>
{
};

TEST_P(ChunksReaderFailure, AnswersMinusOne)
{
    const BadChunkCase& c = GetParam();
    juce::MemoryInputStream in(c.stream.data(), c.stream.size(), false);
    ChunksReader reader(in);
    juce::MemoryBlock payload;
    int32_t id = 77;
    testing::internal::CaptureStdout();
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    EXPECT_EQ(BytesOf(payload), c.payloadLeft);
}

// A wrong magic is reported in text, while an empty stream and a short payload fail silently. The
// bytes 01 EF CD AB read as ABCDEF01, and a magic of only two bytes reads as 0. A size of 8 with 3
// bytes present delivers those 3 and still fails; so does size -1, which takes the rest of the
// stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChunksReaderFailure,
    testing::Values(
        BadChunkCase{"Empty", {}, {}, ""},
        BadChunkCase{"FourZeroBytes", {0, 0, 0, 0}, {}, "Chunk Reader : not a chunk 0 != 6163686B\n"},
        BadChunkCase{"WrongMagic",
                     {0x01, 0xEF, 0xCD, 0xAB, 0, 0, 0, 0},
                     {},
                     "Chunk Reader : not a chunk ABCDEF01 != 6163686B\n"},
        BadChunkCase{"ShortMagic", {0x6B, 0x68}, {}, "Chunk Reader : not a chunk 0 != 6163686B\n"},
        BadChunkCase{"SizeBeyondTheStream",
                     {0x6B, 0x68, 0x63, 0x61, 0x67, 0x6F, 0x72, 0x70, 0x08, 0, 0, 0, 9, 8, 7},
                     {9, 8, 7},
                     ""},
        BadChunkCase{"HugeSize", {0x6B, 0x68, 0x63, 0x61, 0x67, 0x6F, 0x72, 0x70, 0xF0, 0xFF, 0xFF, 0x7F, 5}, {5}, ""},
        BadChunkCase{"NegativeSizeTakesTheRest",
                     {0x6B, 0x68, 0x63, 0x61, 0x67, 0x6F, 0x72, 0x70, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3},
                     {1, 2, 3},
                     ""}),
    [](const testing::TestParamInfo<BadChunkCase>& info) { return std::string(info.param.name); });

TEST(ChunksReader, WrongMagicLeavesTheIdAsItWas)
{
    const Bytes stream{0, 0, 0, 0, 0x6B, 0x68, 0x63, 0x61};
    juce::MemoryInputStream in(stream.data(), stream.size(), false);
    ChunksReader reader(in);
    juce::MemoryBlock payload;
    int32_t id = 77;
    testing::internal::CaptureStdout();
    reader.ReadChunk(id, payload);
    testing::internal::GetCapturedStdout();
    // Nothing after the four bytes of the wrong magic is consumed, so the tag is never read and
    // the stream stands at the next word.
    EXPECT_EQ(id, 77);
    EXPECT_EQ(in.getPosition(), 4);
}

} // namespace
} // namespace Quindel::Processor
