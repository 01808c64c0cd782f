#pragma once

#include <string>

namespace Quindel
{
// The advisory lock that lets one conversion at a time write into a data
// folder and its history: an exclusive flock on a file beside the history,
// which the kernel drops with the process, killed or not. Processes on other
// machines sharing the folder see it where the file system carries flock
// (NFS does). The holder writes who it is into the file, for the message of
// the run that finds the lock taken.
class ConversionLock
{
public:
    // Tries once; never waits.
    explicit ConversionLock(const std::string& path);
    ~ConversionLock();
    ConversionLock(const ConversionLock&) = delete;
    ConversionLock& operator=(const ConversionLock&) = delete;

    // False only when another holds the lock. A file system without flock,
    // or a folder where the file cannot be made (read-only), leaves the run
    // unlocked, with a warning.
    bool IsHeld() const { return mHeld; }
    // True when a link, a folder or a file of another kind is at the lock's
    // name: it is left as it is, unfollowed and unwritten, and the run must
    // not go on unlocked.
    bool IsRefused() const { return mRefused; }
    // Who holds it, as its holder wrote ("user u on host h, process p"), when
    // IsHeld is false.
    const std::string& GetHolder() const { return mHolder; }

private:
    int mDescriptor = -1;
    bool mHeld = true;
    bool mRefused = false;
    std::string mHolder;
};

// "converted.lock" in resourcesFolder, beside the history.
std::string GetConversionLockPath(const std::string& resourcesFolder);
} // namespace Quindel
