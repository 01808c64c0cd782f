/*
 * Builds the numeric tags that identify chunks, at compile time, from four-character text.
 */
#pragma once

#include <cstdint>

namespace Quindel::Processor
{

// A four-character tag read as a big-endian number: 'info' is 0x696E666F.
constexpr int32_t MakeChunkTag(const char (&text)[5])
{
    // Going through uint8_t first stops a negative char from spreading its sign over the other
    // bytes, and shifting as unsigned keeps the top byte clear of signed overflow.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}

constexpr int32_t kChunkMagic = 0x6163686B;
constexpr int32_t kTagInfo = MakeChunkTag("info");
constexpr int32_t kTagMult = MakeChunkTag("mult");
constexpr int32_t kTagCmul = MakeChunkTag("cmul");
constexpr int32_t kTagProg = MakeChunkTag("prog");
constexpr int32_t kTagCach = MakeChunkTag("cach");
// The trailing space is needed: the parameter accepts exactly four characters plus the terminator.
constexpr int32_t kTagEnd = MakeChunkTag("end ");

static_assert(kTagInfo == 0x696E666F && kTagEnd == 0x656E6420, "tags are big-endian character values");

} // namespace Quindel::Processor
