/*
 * Computes a CRC-32 one byte at a time, using a 256-entry table built at compile time.
 */
#include "Zip/Crc32.h"

#include <array>

namespace Quindel::zip
{
namespace
{
constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte)
    {
        std::uint32_t value = byte;
        // Eight shifts, one per bit. For byte 128 seven shifts leave 1, and the eighth yields the
        // polynomial itself.
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) != 0 ? kPolynomial ^ (value >> 1) : value >> 1;
        table[byte] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();
} // namespace

std::uint32_t ComputeCrc32(const std::string& bytes)
{
    // Empty input leaves this unchanged, so its result is 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
        crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}
} // namespace Quindel::zip
