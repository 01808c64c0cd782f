/*
 * Writes whole strings to descriptors and opens paths on condition that a regular file is there.
 * Writing goes through a replaceable process-wide call, which WriteWhole fetches anew for each
 * chunk. Opening checks the kind of file on the descriptor itself, while HoldsOtherThanRegularFile
 * looks only at the path.
 */
#include "Ground/FileWriting.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
WriteCall& FileWritingCall()
{
    static WriteCall call = [](int descriptor, const char* bytes, std::size_t count)
    { return ::write(descriptor, bytes, count); };
    return call;
}
} // namespace

const WriteCall& GetWriteCall()
{
    return FileWritingCall();
}

ScopedWriteCall::ScopedWriteCall(WriteCall call) : ScopedReplacement(FileWritingCall(), std::move(call)) {}

bool WriteWhole(int descriptor, const std::string& bytes, std::error_code& error)
{
    // Empty bytes make no call at all and return true, leaving error untouched.
    for (std::size_t done = 0; done < bytes.size();)
    {
        // After a short write of 4 out of 10 bytes, the next call starts at offset 4 and asks for
        // 6.
        const ssize_t count = GetWriteCall()(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            // A write of nothing for a non-empty request is the device's refusal.
            error.assign(count < 0 ? errno : EIO, std::generic_category());
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

RegularFileOpening OpenRegularFileOnly(const std::string& path, int flags)
{
    RegularFileOpening opening;
    // O_NONBLOCK keeps the open from waiting for a pipe's other end. O_NOFOLLOW covers only the
    // last part of the path; links among the parent folders are still followed.
    const int descriptor = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        // ELOOP is a link at the name; a folder opened for writing is EISDIR,
        // a pipe without a reader ENXIO.
        opening.mRefused = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        opening.mError.assign(errno, std::generic_category());
        return opening;
    }
    struct stat status
    {
    };
    // The descriptor is examined rather than the path, so a file swapped in at the name after the
    // open cannot alter the answer.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        opening.mRefused = true;
        opening.mError = std::make_error_code(std::errc::invalid_argument);
        ::close(descriptor);
        return opening;
    }
    opening.mDescriptor = descriptor;
    return opening;
}

bool HoldsOtherThanRegularFile(const std::string& path)
{
    struct stat status
    {
    };
    // lstat describes a link itself, not its target. Any failure, a missing path included, answers
    // false.
    return ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}
} // namespace Quindel::JuceQuindelLib::Ground
