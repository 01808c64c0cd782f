/*
 * Checks the chunk format from both sides. ChunksReader is fed streams built byte by byte, whole
 * and damaged, and answers 0 for a complete chunk and -1 otherwise; ChunksWriter's output is
 * compared with the same hand-built bytes and then read back. The reader adds to the caller's
 * block, so the caller has to empty it between chunks.
 */
#include "Converters/Corrin/ChunksReader.h"
#include "Converters/Corrin/ChunksWriter.h"

#include "CorrinFixtures.h"

#include <gtest/gtest.h>

using namespace CorrinFixtures;
using Quindel::ChunksReader;
using Quindel::ChunksWriter;

namespace
{
// The last argument makes the stream keep its own copy, so the bytes passed in may be a temporary.
// The stream is returned unnamed and is therefore built directly in the caller's variable, with no
// copy or move.
juce::MemoryInputStream StreamOf(const Bytes& bytes)
{
    return juce::MemoryInputStream(bytes.data(), bytes.size(), true);
}

Bytes BytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return Bytes(data, data + block.getSize());
}
} // namespace

TEST(ChunksReader, EmptyStreamAnswersEndWithoutTouchingIdOrBlock)
{
    auto stream = StreamOf({});
    ChunksReader reader(&stream);
    int id = 42;
    juce::MemoryBlock payload("ab", 2);
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
    EXPECT_EQ(id, 42);
    EXPECT_EQ(payload.getSize(), 2u);
}

TEST(ChunksReader, ReadsIdsAsLittleEndianFourCharacterCodes)
{
    auto stream = StreamOf(Concat({Chunk("info", {1, 2, 3}), Chunk("end ", {})}));
    ChunksReader reader(&stream);
    int id = 0;
    juce::MemoryBlock payload;
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    // The first letter lands in the highest byte: i is 0x69, n 0x6E, f 0x66 and o 0x6F.
    EXPECT_EQ(id, 0x696E666F);
    EXPECT_EQ(BytesOf(payload), (Bytes{1, 2, 3}));
    payload.reset();
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(id, 0x656E6420);
    // A chunk with no payload still answers 0, which tells it from the end of the stream.
    EXPECT_EQ(payload.getSize(), 0u);
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
}

TEST(ChunksReader, ShortPayloadAnswersEndAndKeepsWhatCame)
{
    auto stream = StreamOf(ChunkWithSize("prog", {9, 8}, 5));
    ChunksReader reader(&stream);
    int id = 0;
    juce::MemoryBlock payload;
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
    // The chunk claims 5 bytes and has 2. Both are in the block despite the -1, so a failed read
    // can leave data behind.
    EXPECT_EQ(BytesOf(payload), (Bytes{9, 8}));
}

TEST(ChunksReader, HugeOrNegativeSizeReadsOnlyWhatTheStreamHolds)
{
    for (const int32_t size : {0x7FFFFFFF, -1, -100})
    {
        auto stream = StreamOf(ChunkWithSize("prog", {7, 7, 7}, size));
        ChunksReader reader(&stream);
        int id = 0;
        juce::MemoryBlock payload;
        EXPECT_EQ(reader.ReadChunk(id, payload), -1) << size;
        EXPECT_EQ(BytesOf(payload), (Bytes{7, 7, 7})) << size;
    }
}

TEST(ChunksReader, WrongMagicConsumesFourBytes)
{
    auto stream = StreamOf(Concat({Text("RIFF"), Chunk("info", {5})}));
    ChunksReader reader(&stream);
    int id = 0;
    juce::MemoryBlock payload;
    EXPECT_EQ(reader.ReadChunk(id, payload), -1);
    EXPECT_EQ(stream.getPosition(), 4);
    EXPECT_EQ(id, 0);
    // The failed call took just the four wrong bytes and left the id alone, so the next call
    // starts exactly at the good chunk.
    EXPECT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(BytesOf(payload), (Bytes{5}));
}

TEST(ChunksReader, SecondChunkIsAppendedWhenTheBlockIsNotEmptied)
{
    auto stream = StreamOf(Concat({Chunk("mult", {1, 2}), Chunk("cmul", {3})}));
    ChunksReader reader(&stream);
    int id = 0;
    juce::MemoryBlock payload;
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(BytesOf(payload), (Bytes{1, 2, 3}));
}

TEST(ChunksWriter, WritesTheFormatAndRoundTripsThroughTheReader)
{
    juce::MemoryOutputStream output;
    {
        ChunksWriter writer(&output);
        auto& first = writer.BeginChunk();
        first.writeByte(1);
        // Written lowest byte first, so 0x04030201 gives 1, 2, 3, 4 between the single bytes 1 and
        // 9.
        first.writeInt(0x04030201);
        first.writeByte(9);
        EXPECT_TRUE(writer.WriteChunk(Id("prog")));
        // Starts from an empty buffer again; otherwise the six bytes of the first chunk would turn
        // up in this one.
        writer.BeginChunk();
        EXPECT_TRUE(writer.WriteChunk(Id("end ")));
    }
    const auto* data = static_cast<const uint8_t*>(output.getData());
    const Bytes written(data, data + output.getDataSize());
    EXPECT_EQ(written, Concat({Chunk("prog", {1, 1, 2, 3, 4, 9}), Chunk("end ", {})}));

    auto input = StreamOf(written);
    ChunksReader reader(&input);
    int id = 0;
    juce::MemoryBlock payload;
    ASSERT_EQ(reader.ReadChunk(id, payload), 0);
    EXPECT_EQ(id, Id("prog"));
    EXPECT_EQ(BytesOf(payload), (Bytes{1, 1, 2, 3, 4, 9}));
}
