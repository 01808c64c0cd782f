/*
 * Builds RIFF byte sequences from small pieces: values become bytes, bytes become leaves, and
 * leaves become containers that can be nested again. Each builder returns a new vector, so calls
 * can be combined freely. Only RawChunk accepts an arbitrary size field; Leaf and Container
 * compute theirs, and Packed lets the caller shift it. The zlib pair packs children and checks
 * packed output.
 */
#include "RiffBytes.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace RiffTest
{
Bytes Concat(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Int32(std::int32_t value)
{
    // Shifting the unsigned form keeps negative values well defined; 0x0102 becomes 2, 1, 0, 0.
    const auto u = static_cast<std::uint32_t>(value);
    return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

Bytes Uint32(std::uint32_t value)
{
    return Int32(static_cast<std::int32_t>(value));
}

Bytes Float(float value)
{
    std::uint32_t bits = 0;
    // Copies the bit pattern without converting the number: 0.25f is 0x3E800000, stored as 00 00
    // 80 3E.
    std::memcpy(&bits, &value, 4);
    return Uint32(bits);
}

Bytes Floats(const std::vector<float>& values)
{
    Bytes all;
    for (float value : values)
    {
        const Bytes one = Float(value);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

Bytes Utf16Name(const std::string& text, std::uint8_t highByte)
{
    // Text beyond 32 characters is cut. Unused units stay fully zero, whatever highByte is, so
    // shorter text is terminated and a 32-character one is not.
    Bytes units(64, 0);
    for (size_t i = 0; i < text.size() && i < 32; ++i)
    {
        units[2 * i] = static_cast<std::uint8_t>(text[i]);
        units[2 * i + 1] = highByte;
    }
    return units;
}

Bytes RawChunk(const std::string& id, std::int32_t size, const Bytes& rest)
{
    return Concat({Text(id), Int32(size), rest});
}

Bytes Leaf(const std::string& id, const Bytes& payload)
{
    // The size excludes the pad byte: a 3-byte payload declares 3 but occupies 12 bytes with its
    // header.
    Bytes chunk = RawChunk(id, static_cast<std::int32_t>(payload.size()), payload);
    if (payload.size() % 2 != 0)
        chunk.push_back(0);
    return chunk;
}

Bytes Container(const std::string& tag, const std::string& form, const std::vector<Bytes>& children)
{
    const Bytes content = Concat(children);
    // The 4 counts the form type, so a container without children declares 4 and occupies 12
    // bytes.
    return RawChunk(tag, static_cast<std::int32_t>(content.size() + 4), Concat({Text(form), content}));
}

Bytes Packed(const std::string& form, const std::vector<Bytes>& children, bool compress, std::int32_t extraSize)
{
    const Bytes content = Concat(children);
    // Taken from the content before compression; a nonzero extraSize makes the declaration
    // disagree with the children.
    const auto size = static_cast<std::int32_t>(content.size() + 4) + extraSize;
    return RawChunk("LIST", size, Concat({Text(form), compress ? Zlib(content) : content}));
}

Bytes Zlib(const Bytes& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    // compressBound gave the worst case; compress2 has replaced size with the length really used.
    out.resize(size);
    return out;
}

bool Unzlib(const Bytes& data, Bytes& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    out.clear();
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int result = Z_OK;
    std::uint8_t block[4096];
    // A truncated stream ends the loop when inflate can make no more progress; out then keeps the
    // part already unpacked, and the result is false.
    while (result == Z_OK)
    {
        stream.next_out = block;
        stream.avail_out = sizeof block;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), block, block + (sizeof block - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}
} // namespace RiffTest
