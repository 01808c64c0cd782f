#pragma once

#include <cstdint>

namespace Quindel::zip
{
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50u;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50u;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50u;

// Fixed parts of the records, before their names, extra fields and comments.
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;

// What the 16- and 32-bit fields can hold (no 64-bit extension is written).
constexpr std::uint64_t kMaxEntries = 0xFFFFu;
constexpr std::uint64_t kMaxFieldLength = 0xFFFFu;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;
} // namespace Quindel::zip
