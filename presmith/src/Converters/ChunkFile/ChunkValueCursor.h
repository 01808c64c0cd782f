#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Quindel
{
// Position in a sub-chunk's values; reads never go past the payload's end. A
// value that does not fit is not read, and nothing after it either.
class ChunkValueCursor
{
public:
    ChunkValueCursor(const std::uint8_t* begin, std::size_t size) : mPosition(begin), mEnd(begin + size) {}

    // The next size bytes, moving past them; null when fewer are left.
    const std::uint8_t* Take(std::size_t size);
    // Whether a value did not fit.
    bool Overran() const { return mOverran; }

private:
    const std::uint8_t* mPosition;
    const std::uint8_t* mEnd;
    bool mOverran = false;
};

// A 4-byte little-endian float.
std::optional<float> ReadChunkFloat(ChunkValueCursor& cursor);
// 32 UTF-16 units reduced to their low bytes, up to the first zero character.
std::optional<std::string> ReadChunkText(ChunkValueCursor& cursor);
} // namespace Quindel
