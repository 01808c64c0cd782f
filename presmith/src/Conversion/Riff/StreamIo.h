#pragma once

#include "platform/IBStream.h"

#include <cstdint>
#include <vector>

namespace Quindel
{
// True when exactly size bytes were read.
bool ReadExactly(Platform::IBStream& stream, void* buffer, std::int32_t size);
// True when exactly size bytes were written.
bool WriteExactly(Platform::IBStream& stream, const void* buffer, std::int32_t size);

// Reads size bytes into bytes; false (with what could be read) when the
// stream holds fewer. A size beyond what the stream reports as left is refused
// before anything is allocated; a stream that cannot tell is read in blocks, so
// memory grows only with the bytes that really arrive.
bool ReadBounded(Platform::IBStream& stream, std::int32_t size, std::vector<std::uint8_t>& bytes);
} // namespace Quindel
