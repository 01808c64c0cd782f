/*
 * Takes values one after another from a byte range, with one failed take making the later ones
 * fail too.
 */
#include "Converters/ChunkFile/ChunkValueCursor.h"

#include <cstring>

namespace Quindel
{
namespace
{
constexpr std::size_t kTextUnits = 32;
}

const std::uint8_t* ChunkValueCursor::Take(std::size_t size)
{
    // Comparing with the bytes left avoids forming a pointer past the end.
    if (mOverran || static_cast<std::size_t>(mEnd - mPosition) < size)
    {
        mOverran = true;
        mPosition = mEnd;
        return nullptr;
    }
    const std::uint8_t* taken = mPosition;
    mPosition += size;
    return taken;
}

std::optional<float> ReadChunkFloat(ChunkValueCursor& cursor)
{
    const std::uint8_t* bytes = cursor.Take(4);
    if (bytes == nullptr)
        return std::nullopt;
    // Built by shifts, so the result does not depend on the machine's byte order.
    const std::uint32_t bits = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                               (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::optional<std::string> ReadChunkText(ChunkValueCursor& cursor)
{
    // The field is taken whole, 64 bytes, even when the text ends early, so the next value starts
    // in the right place.
    const std::uint8_t* units = cursor.Take(2 * kTextUnits);
    if (units == nullptr)
        return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < kTextUnits && units[2 * i] != 0; ++i)
        text.push_back(static_cast<char>(units[2 * i]));
    return text;
}
} // namespace Quindel
