#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Byte builders for hand-made RIFF data: chunks, containers, packed
// containers and the value encodings of old preset payloads.
namespace RiffTest
{
using Bytes = std::vector<std::uint8_t>;

Bytes Concat(const std::vector<Bytes>& parts);
Bytes Text(const std::string& text);
Bytes Int32(std::int32_t value);
Bytes Uint32(std::uint32_t value);
Bytes Float(float value);
Bytes Floats(const std::vector<float>& values);
// 32 UTF-16 units, little-endian; the high byte of each unit is highByte.
Bytes Utf16Name(const std::string& text, std::uint8_t highByte = 0);

// id, size, bytes as given (no pad byte): for malformed data.
Bytes RawChunk(const std::string& id, std::int32_t size, const Bytes& rest);
// A leaf with its pad byte when the payload size is odd.
Bytes Leaf(const std::string& id, const Bytes& payload);
// "RIFF" or "LIST" with a form type and the children one after another.
Bytes Container(const std::string& tag, const std::string& form, const std::vector<Bytes>& children);
// A "LIST" whose size counts the form type and the unpacked children, holding
// them zlib-compressed (compress) or as they are.
Bytes Packed(const std::string& form, const std::vector<Bytes>& children, bool compress, std::int32_t extraSize = 0);

Bytes Zlib(const Bytes& data);
// The zlib stream's content; false when it is not one complete stream.
bool Unzlib(const Bytes& data, Bytes& out);
} // namespace RiffTest
