#pragma once

#include <cstdint>

namespace Quindel::ChunkIds
{
// Four-character constants of the engine's chunk stream, first letter in the
// high byte (stored little-endian in the stream).
constexpr int32_t FourCC(const char (&text)[5])
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}

constexpr int32_t kMagic = 0x6163686B;
constexpr int32_t kInfo = FourCC("info");
constexpr int32_t kMulti = FourCC("mult");
constexpr int32_t kMultiCache = FourCC("cmul");
constexpr int32_t kProgram = FourCC("prog");
constexpr int32_t kProgramCache = FourCC("cach");
constexpr int32_t kEnd = FourCC("end ");
static_assert(kInfo == 0x696E666F && kEnd == 0x656E6420, "ids as the engine writes them");
} // namespace Quindel::ChunkIds
