#pragma once

#include "Ground/ScopedReplacement.h"

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace Quindel::JuceQuindelLib::Ground
{
// The call that writes bytes to an open descriptor, answering as ::write
// does (a count, or -1 with errno set). Tests replace it to fill the disk.
using WriteCall = std::function<ssize_t(int descriptor, const char* bytes, std::size_t count)>;

// The call in use: ::write unless a ScopedWriteCall replaces it.
const WriteCall& GetWriteCall();

// Replaces the write call of the whole process while it lives.
class ScopedWriteCall : public ScopedReplacement<WriteCall>
{
public:
    explicit ScopedWriteCall(WriteCall call);
};

// Writes every byte to descriptor, going on after short or interrupted
// writes. False with error set to the cause ("No space left on device") when
// a write fails.
bool WriteWhole(int descriptor, const std::string& bytes, std::error_code& error);

// A file opened only as a regular file of its own name.
struct RegularFileOpening
{
    int mDescriptor = -1; // owned by the caller; -1 when not opened
    // A symbolic link (never followed), a folder, a device, a pipe or a socket
    // is at the name; what a link points to is not opened at all, and nothing
    // is written to a file of another kind.
    bool mRefused = false;
    std::error_code mError;
};

// Opens path with flags as ::open takes them (O_CREAT makes a regular file
// with mode 0666 less the umask), adding O_NOFOLLOW, O_NONBLOCK and
// O_CLOEXEC, and keeps the descriptor only when it is a regular file: a
// shared folder's name that another user pointed at a file of the caller's is
// refused, not written through.
RegularFileOpening OpenRegularFileOnly(const std::string& path, int flags);

// Whether something other than a regular file (a symbolic link, a folder, a
// device, a pipe or a socket) is at path; nothing there is no refusal.
bool HoldsOtherThanRegularFile(const std::string& path);
} // namespace Quindel::JuceQuindelLib::Ground
