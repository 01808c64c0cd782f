/*
 * Checks how text and float values are read from raw chunk bytes through a cursor that advances
 * with each read.
 */
#include "Converters/ChunkFile/ChunkValueCursor.h"
#include "RiffBytes.h"

#include <gtest/gtest.h>

using namespace RiffTest;
using namespace Quindel;

TEST(ChunkValueCursor, TextsKeepLowBytesUpToTheFirstZeroUnit)
{
    // The 64 bytes are 32 units: 0x0142 loses its high byte and reads as B, and the zero unit ends
    // the text before C.
    const Bytes units = Concat({Bytes{0x41, 0x00, 0x42, 0x01, 0x00, 0x00, 0x43, 0x00}, Bytes(56, 0)});
    ChunkValueCursor cursor(units.data(), units.size());
    EXPECT_EQ(ReadChunkText(cursor), std::optional<std::string>("AB"));
    EXPECT_FALSE(cursor.Overran());

    const Bytes full = Utf16Name(std::string(32, 'x'), 0x30);
    ChunkValueCursor fullCursor(full.data(), full.size());
    EXPECT_EQ(ReadChunkText(fullCursor), std::optional<std::string>(std::string(32, 'x')));
}

TEST(ChunkValueCursor, ValuesThatDoNotFitAreNotRead)
{
    // Six bytes hold one float and leave two, too few for another.
    const Bytes bytes = Concat({Float(0.25f), Bytes{1, 2}});
    ChunkValueCursor cursor(bytes.data(), bytes.size());
    EXPECT_EQ(ReadChunkFloat(cursor), std::optional<float>(0.25f));
    EXPECT_EQ(ReadChunkFloat(cursor), std::nullopt);
    EXPECT_TRUE(cursor.Overran());
    EXPECT_EQ(cursor.Take(1), nullptr) << "nothing after a value that did not fit";
}
