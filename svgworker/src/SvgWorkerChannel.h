#pragma once

#include <cstddef>

namespace Quindel::SvgWorker
{
// Reads exactly size bytes from standard input; false at its end or on an
// error.
bool ReadRequestBytes(void* into, std::size_t size);
// Writes exactly size bytes to standard output; false when the cache is gone.
bool WriteReplyBytes(const void* from, std::size_t size);
} // namespace Quindel::SvgWorker
