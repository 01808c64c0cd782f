/*
 * Takes an exclusive flock on one file and keeps its descriptor open for the object's lifetime,
 * since the open descriptor is what carries the lock. The constructor ends locked with this
 * process's text written into the file, or turned away with the other holder's text in mHolder, or
 * without a lock and with mHeld still true. That last outcome covers a refused name too, so a
 * caller has to ask IsRefused as well as IsHeld.
 */
#include "Conversion/ConversionLock.h"

#include "Ground/FileWriting.h"
#include "Preset/PresetLog.h"
#include "core/PathHelpers.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Quindel
{
namespace
{
std::string DescribeThisProcess()
{
    std::array<char, 256> host{};
    // A name cut to fit may come back without a terminator; the last byte is held back and stays
    // zero.
    if (::gethostname(host.data(), host.size() - 1) != 0)
        host[0] = '\0';
    const passwd* const user = ::getpwuid(::geteuid());
    return std::string("user ") + (user != nullptr ? user->pw_name : std::to_string(::geteuid())) + " on " +
           (host[0] != '\0' ? host.data() : "an unknown host") + ", process " + std::to_string(::getpid());
}

std::string ReadHolder(int descriptor)
{
    std::array<char, 512> text{};
    const ssize_t read = ::pread(descriptor, text.data(), text.size() - 1, 0);
    // The holder locks first and writes afterwards, so a run arriving in between can find the file
    // empty.
    if (read <= 0)
        return "a process that has not said who it is";
    return std::string(text.data(), static_cast<std::size_t>(read));
}

void WriteHolder(int descriptor)
{
    const std::string text = DescribeThisProcess();
    // Emptied first, or a shorter text would leave the tail of a longer earlier one behind it. A
    // failure costs only the message: the lock stays held.
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
        JuceQuindelLib::LogPreset(CLog::kWarning, "Could not say in the conversion lock who holds it");
}
} // namespace

ConversionLock::ConversionLock(const std::string& path)
{
    // The data folder is shared: a link at the name would have the holder's
    // text written into whatever file it points at.
    const JuceQuindelLib::Ground::RegularFileOpening opening =
        JuceQuindelLib::Ground::OpenRegularFileOnly(path, O_RDWR | O_CREAT);
    mDescriptor = opening.mDescriptor;
    mRefused = opening.mRefused;
    if (mDescriptor < 0)
    {
        if (!mRefused)
            JuceQuindelLib::LogPreset(CLog::kWarning, "Converting without the lock ", path, " : ",
                                      opening.mError.message());
        return;
    }
    if (::flock(mDescriptor, LOCK_EX | LOCK_NB) == 0)
    {
        // Written only once the lock is ours; earlier, it would replace the text of the process
        // that holds it.
        WriteHolder(mDescriptor);
        return;
    }
    // Only this error means another holder. Any other leaves mHeld true, and the run goes on
    // unlocked.
    if (errno == EWOULDBLOCK)
    {
        mHeld = false;
        mHolder = ReadHolder(mDescriptor);
    }
    else
        JuceQuindelLib::LogPreset(CLog::kWarning, "Converting without the lock ", path, " : ", std::strerror(errno));
    ::close(std::exchange(mDescriptor, -1));
}

ConversionLock::~ConversionLock()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::string GetConversionLockPath(const std::string& resourcesFolder)
{
    return resourcesFolder + GetPathSeparator() + "converted.lock";
}
} // namespace Quindel
