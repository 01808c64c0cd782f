#include "SvgWorkerChannel.h"

#include <unistd.h>

#include <cerrno>

namespace Quindel::SvgWorker
{
namespace
{
// Moves exactly size bytes with the call (read or write) on the descriptor.
template <typename Bytes, typename Call>
bool MoveChannelBytes(int descriptor, Bytes* bytes, std::size_t size, Call call)
{
    while (size > 0)
    {
        const ssize_t count = call(descriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}
} // namespace

bool ReadRequestBytes(void* into, std::size_t size)
{
    return MoveChannelBytes(STDIN_FILENO, static_cast<char*>(into), size,
                            [](int descriptor, char* bytes, std::size_t count)
                            { return read(descriptor, bytes, count); });
}

bool WriteReplyBytes(const void* from, std::size_t size)
{
    return MoveChannelBytes(STDOUT_FILENO, static_cast<const char*>(from), size,
                            [](int descriptor, const char* bytes, std::size_t count)
                            { return write(descriptor, bytes, count); });
}
} // namespace Quindel::SvgWorker
