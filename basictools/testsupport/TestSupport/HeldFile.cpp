/*
 * Holds and probes files through flock, whose locks belong to an open file description, so two
 * opens conflict even within one process.
 */
#include "TestSupport/HeldFile.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace Quindel::Testing
{
HeldFile::HeldFile(const std::string& path) : mDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (mDescriptor < 0)
        throw std::runtime_error("cannot open " + path + " to hold it");
    // The destructor does not run when a constructor throws, so the descriptor is closed here
    // first.
    if (::flock(mDescriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(mDescriptor);
        throw std::runtime_error(path + " is held already");
    }
}

HeldFile::~HeldFile()
{
    ::close(mDescriptor);
}

bool IsFileFree(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Closing the descriptor afterwards also releases this trial lock.
    const bool free = descriptor >= 0 && ::flock(descriptor, LOCK_SH | LOCK_NB) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    return free;
}
} // namespace Quindel::Testing
