#pragma once

#include <array>
#include <cstdint>

namespace Quindel
{
// Four raw bytes naming a RIFF chunk or form type, compared bytewise.
class RiffChunkId
{
public:
    RiffChunkId() = default;

    // Four characters in reading order.
    constexpr RiffChunkId(char a, char b, char c, char d)
        : mBytes{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                 static_cast<std::uint8_t>(d)}
    {
    }

    // The first four characters of text; null gives the all-zero id.
    static RiffChunkId FromChars(const char* text)
    {
        return text == nullptr ? RiffChunkId() : RiffChunkId(text[0], text[1], text[2], text[3]);
    }

    // A number whose most significant byte is the first character.
    static constexpr RiffChunkId FromNumber(std::uint32_t number)
    {
        return RiffChunkId(static_cast<char>(number >> 24), static_cast<char>(number >> 16),
                           static_cast<char>(number >> 8), static_cast<char>(number));
    }

    constexpr std::uint32_t ToNumber() const
    {
        return (std::uint32_t(mBytes[0]) << 24) | (std::uint32_t(mBytes[1]) << 16) | (std::uint32_t(mBytes[2]) << 8) |
               std::uint32_t(mBytes[3]);
    }

    std::uint8_t* Bytes() { return mBytes.data(); }
    const std::uint8_t* Bytes() const { return mBytes.data(); }

    friend bool operator==(const RiffChunkId& a, const RiffChunkId& b) { return a.mBytes == b.mBytes; }
    friend bool operator!=(const RiffChunkId& a, const RiffChunkId& b) { return !(a == b); }

private:
    std::array<std::uint8_t, 4> mBytes{};
};

inline constexpr RiffChunkId kRiffId{'R', 'I', 'F', 'F'};
inline constexpr RiffChunkId kListId{'L', 'I', 'S', 'T'};
} // namespace Quindel
