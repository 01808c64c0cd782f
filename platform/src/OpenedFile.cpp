/*
 * Opens a file once, keeps its type and size from that moment and reads on from the descriptor's
 * current position.
 */
#include "platform/OpenedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quindel::Platform
{
OpenedFile::OpenedFile(const std::string& path) : mDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    struct stat status
    {
    };
    // If only the status fails, the file still counts as open, but as neither regular nor a folder
    // and with size 0.
    if (mDescriptor < 0 || ::fstat(mDescriptor, &status) != 0)
        return;
    mRegular = S_ISREG(status.st_mode);
    mFolder = S_ISDIR(status.st_mode);
    mSize = mRegular ? static_cast<std::uint64_t>(status.st_size) : 0;
}

OpenedFile::~OpenedFile()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::int64_t OpenedFile::Read(char* buffer, std::size_t count)
{
    if (mDescriptor < 0)
        return -1;
    std::size_t done = 0;
    while (done < count)
    {
        // One call may return less than was asked for, so the loop goes on from where it stopped.
        const ssize_t read = ::read(mDescriptor, buffer + done, count - done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        done += static_cast<std::size_t>(read);
    }
    return static_cast<std::int64_t>(done);
}
} // namespace Quindel::Platform
