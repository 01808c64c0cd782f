#include "SvgWorkerChannel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace Quindel::SvgWorker
{
namespace
{
// How long the worker looks for input before it sleeps on it.
constexpr int kChannelAwaitMicroseconds = 200;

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

// Returns once input is there, or after a while of looking: the requests of
// a skin switch follow each other closely, and a worker that sleeps on each
// one wakes late on a loaded machine.
void AwaitChannelInput()
{
    const auto start = std::chrono::steady_clock::now();
    pollfd watched{STDIN_FILENO, POLLIN, 0};
    while (poll(&watched, 1, 0) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::microseconds(kChannelAwaitMicroseconds))
    {
    }
}
} // namespace

bool ReadRequestBytes(void* into, std::size_t size)
{
    AwaitChannelInput();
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
