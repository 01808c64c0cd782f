/*
 * Makes a folder, copies the source into it and removes both when the object goes. The constructor
 * runs the two steps in order and skips the copy when there is no folder; the text that Fail
 * stores in mError is what makes the object invalid. mFolder is set only once the folder exists
 * and tells the destructor whether there is anything to remove, so a copy broken off halfway is
 * removed too.
 */
#include "platform/PrivateTempCopy.h"

#include "platform/KnownFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Quindel::Platform
{
namespace
{
// Closes a descriptor when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    int Get() const { return mFd; }
    bool Close()
    {
        const int fd = mFd;
        // Given up before closing, so the destructor does not close the same number a second time.
        mFd = -1;
        return ::close(fd) == 0;
    }

private:
    int mFd;
};

bool WriteAll(int fd, const char* data, ssize_t size)
{
    while (size > 0)
    {
        // A write may take only part of the data; the rest goes out in the next round.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}
} // namespace

PrivateTempCopy::PrivateTempCopy(const std::string& source, const std::string& name)
{
    if (MakeFolder(name))
        CopyInto(source);
}

PrivateTempCopy::~PrivateTempCopy()
{
    if (!mFolder.empty())
    {
        ::unlink(mPath.c_str());
        ::rmdir(mFolder.c_str());
    }
}

bool PrivateTempCopy::MakeFolder(const std::string& name)
{
    const std::string base = GetKnownFolder(KnownFolder::Temp).value_or("/tmp");
    std::vector<char> pattern(base.begin(), base.end());
    const std::string suffix = "/" + name + ".XXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    // Provisional, so that GetPath has an answer when the folder cannot be made.
    mPath = base + "/" + name;
    // mkdtemp puts the real name over the six X's in place, hence the writable, null-terminated
    // buffer.
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        Fail("cannot create a temporary folder");
        return false;
    }
    mFolder = pattern.data();
    mPath = mFolder + "/" + name;
    return true;
}

bool PrivateTempCopy::CopyInto(const std::string& source)
{
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0)
    {
        Fail("cannot open the file");
        return false;
    }
    Descriptor out(::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.Get() < 0)
    {
        Fail("cannot create the copy");
        return false;
    }
    char block[65536];
    for (;;)
    {
        const ssize_t count = ::read(in.Get(), block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            Fail("cannot read the file");
            return false;
        }
        if (count == 0)
            break;
        if (!WriteAll(out.Get(), block, count))
        {
            Fail("cannot write the copy");
            return false;
        }
    }
    // Closed here and not left to the destructor, because close can report a write error that
    // would otherwise go unnoticed.
    if (!out.Close())
    {
        Fail("cannot write the copy");
        return false;
    }
    return true;
}

void PrivateTempCopy::Fail(const std::string& what)
{
    // Takes the reason from errno, so Fail must come right after the failed call, before another
    // call can change it.
    mError = what + ": " + std::strerror(errno);
}
} // namespace Quindel::Platform
