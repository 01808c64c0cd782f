#include "Ground/FileReplacement.h"

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
// Owns a descriptor until it is closed.
class FileReplacementDescriptor
{
public:
    explicit FileReplacementDescriptor(int descriptor) : mDescriptor(descriptor) {}
    ~FileReplacementDescriptor()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    FileReplacementDescriptor(const FileReplacementDescriptor&) = delete;
    FileReplacementDescriptor& operator=(const FileReplacementDescriptor&) = delete;

    int Get() const { return mDescriptor; }
    bool Close() { return ::close(std::exchange(mDescriptor, -1)) == 0; }

private:
    int mDescriptor;
};

constexpr int kFileReplacementTwins = 100;
// A new file's path taken while it was written is replaced as what it has
// become; a path that keeps changing kind under the writer fails after these.
constexpr int kFileReplacementAttempts = 3;
constexpr const char* kFileReplacementTwinEnd = ".saving";

bool IsDigits(const std::string& text, std::size_t begin, std::size_t end)
{
    return begin < end && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                      text.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Sets error to code; answers false, for the failing step to return.
bool FileReplacementFailure(std::error_code& error, int code)
{
    error.assign(code, std::generic_category());
    return false;
}

// Writes every byte, syncs when asked and closes; true only when every step
// succeeded, else error names the first step's cause.
bool WriteAndClose(FileReplacementDescriptor& file, const std::string& bytes, bool sync, std::error_code& error)
{
    bool written = WriteWhole(file.Get(), bytes, error);
    if (written && sync)
    {
        errno = 0;
        written = GetSyncCalls().mSyncFile(file.Get()) || FileReplacementFailure(error, errno != 0 ? errno : EIO);
    }
    const bool closed = file.Close();
    if (written && !closed)
        return FileReplacementFailure(error, errno);
    return written;
}

// What ReplaceFileContent knows of the file it replaces.
struct ReplacedFile
{
    bool mExists = false;
    mode_t mPermissions = 0;
};

// Takes the exclusive lock that tells a cleanup the twin is a live save's,
// held while the twin is written. A cleanup that takes a twin in the moment
// before its lock or after its close makes that save fail (its rename finds
// no twin): nothing is lost. On a file system without locks the save goes
// on unheld: no cleanup there can lock a twin to prove it stale either.
void HoldTwin(int descriptor)
{
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR)
    {
    }
}

std::atomic<pid_t> gFileReplacementProcess{0};

void ForgetFileReplacementProcess()
{
    gFileReplacementProcess = 0;
}

// The id a twin's name holds, asked of the system once per process (a child
// made by fork asks again).
pid_t FileReplacementProcess()
{
    static const bool forgottenAtFork = ::pthread_atfork(nullptr, nullptr, ForgetFileReplacementProcess) == 0;
    static_cast<void>(forgottenAtFork);
    if (gFileReplacementProcess == 0)
        gFileReplacementProcess = ::getpid();
    return gFileReplacementProcess;
}

// A new file beside target, made exclusively so that nothing already there
// (a link planted under the twin's name) is written through, and held. The
// replaced file's permissions carry over. A name taken (by a twin a killed
// process of the same id left) gives way to the next attempt's.
int CreateTwin(const std::string& target, const ReplacedFile& replaced, std::string& twinPath, std::error_code& error)
{
    for (int attempt = 0; attempt < kFileReplacementTwins; ++attempt)
    {
        twinPath = ReplacementTwinPath(target, attempt);
        const int descriptor = ::open(twinPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
        {
            FileReplacementFailure(error, errno);
            return -1;
        }
        HoldTwin(descriptor);
        if (replaced.mExists && ::fchmod(descriptor, replaced.mPermissions) != 0)
        {
            FileReplacementFailure(error, errno);
            ::close(descriptor);
            ::unlink(twinPath.c_str());
            return -1;
        }
        return descriptor;
    }
    // Every twin name is held by an earlier save: busy, not taken.
    FileReplacementFailure(error, EBUSY);
    return -1;
}

bool IsSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Removes the twin name in folder when it is a regular file that no live
// save holds: a shared lock taken without waiting proves that none does.
// Links, folders, devices and a twin that cannot be opened or locked stay.
void RemoveIfStale(int folder, const char* name)
{
    struct stat named
    {
    };
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return;
    const FileReplacementDescriptor twin(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened
    {
    };
    if (twin.Get() < 0 || ::fstat(twin.Get(), &opened) != 0 || !IsSameFile(opened, named) ||
        ::flock(twin.Get(), LOCK_SH | LOCK_NB) != 0)
        return;
    // Still the file under that name, and not a new save's made since.
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameFile(opened, named))
        ::unlinkat(folder, name, 0);
}

// The twins in folder that killed saves of any process left.
void RemoveStaleTwins(const std::string& folder)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing))
    {
        if (IsReplacementTwinName(entry->d_name))
            RemoveIfStale(::dirfd(listing), entry->d_name);
    }
    ::closedir(listing);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Puts the twin in the place of a new file only while nothing is there. A
// file system without the exclusive rename gets a hard link, which is
// exclusive too, and the twin's name is dropped; one without either is
// tested just before a plain rename.
bool PlaceTwinExclusively(const std::string& twinPath, const std::string& target)
{
    if (::renameat2(AT_FDCWD, twinPath.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(twinPath.c_str(), target.c_str()) == 0)
    {
        ::unlink(twinPath.c_str());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    struct stat entry
    {
    };
    if (::lstat(target.c_str(), &entry) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return ::rename(twinPath.c_str(), target.c_str()) == 0;
}

// Renames the twin over the file it replaces, or puts a new file's twin in
// place while nothing is there.
bool MoveTwinIntoPlace(const std::string& twinPath, const std::string& target, bool replacing, std::error_code& error)
{
    const bool moved =
        replacing ? ::rename(twinPath.c_str(), target.c_str()) == 0 : PlaceTwinExclusively(twinPath, target);
    return moved || FileReplacementFailure(error, errno);
}

// A file that replaces another is synced before its rename, so that a crash
// leaves the old one or the new one. A new file has nothing to lose: inside a
// batch the batch syncs it, outside one it is synced on its own; it never
// takes the place of a file that appeared meanwhile (std::errc::file_exists).
bool WriteTwinAndRename(const std::string& target, const std::string& bytes, const ReplacedFile& replaced,
                        std::error_code& error)
{
    std::string twinPath;
    FileReplacementDescriptor twin(CreateTwin(target, replaced, twinPath, error));
    if (twin.Get() < 0)
        return false;
    FileSyncBatch* const current = FileSyncBatch::Current();
    FileSyncBatch* const batch = replaced.mExists ? nullptr : current;
    if (!WriteAndClose(twin, bytes, batch == nullptr, error) ||
        !MoveTwinIntoPlace(twinPath, target, replaced.mExists, error))
    {
        ::unlink(twinPath.c_str());
        return false;
    }
    const std::string folder = FolderOf(target);
    if (batch)
        batch->AddUnsyncedFile(folder);
    else if (current)
        current->AddWrittenFolder(folder);
    if (current == nullptr || current->AddClearedFolder(folder))
        RemoveStaleTwins(folder);
    return true;
}

bool WriteDirectly(const std::string& path, const std::string& bytes, std::error_code& error)
{
    FileReplacementDescriptor device(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (device.Get() < 0)
        return FileReplacementFailure(error, errno);
    return WriteAndClose(device, bytes, false, error);
}

// Through a link: the file it points at is replaced, the link stays.
bool ReplaceLinkedFileContent(const std::string& link, const std::string& bytes, std::error_code& error)
{
    const fs::path target = fs::weakly_canonical(fs::path(link), error);
    if (error)
        return false;
    std::error_code missing;
    const fs::file_status status = fs::status(target, missing);
    if (fs::is_directory(status))
        return FileReplacementFailure(error, EISDIR);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return WriteDirectly(target.string(), bytes, error);
    ReplacedFile replaced;
    replaced.mExists = fs::exists(status);
    replaced.mPermissions = static_cast<mode_t>(status.permissions() & fs::perms::mask);
    return WriteTwinAndRename(target.string(), bytes, replaced, error);
}

// One try at the path as it is now; error is std::errc::file_exists when a
// new file's path was taken meanwhile. Unless ownOnly, a link is written
// through and a device or pipe directly; with it both are refused. A link
// that appears after the look is replaced itself by the rename, not followed.
bool ReplaceFileContentOnce(const std::string& path, const std::string& bytes, bool ownOnly, std::error_code& error)
{
    struct stat entry
    {
    };
    if (::lstat(path.c_str(), &entry) != 0)
        return errno == ENOENT ? WriteTwinAndRename(path, bytes, ReplacedFile{}, error)
                               : FileReplacementFailure(error, errno);
    if (ownOnly && S_ISLNK(entry.st_mode))
        return FileReplacementFailure(error, ELOOP);
    if (S_ISLNK(entry.st_mode))
        return ReplaceLinkedFileContent(path, bytes, error);
    if (S_ISDIR(entry.st_mode))
        return FileReplacementFailure(error, EISDIR);
    if (ownOnly && !S_ISREG(entry.st_mode))
        return FileReplacementFailure(error, EOPNOTSUPP);
    if (!S_ISREG(entry.st_mode))
        return WriteDirectly(path, bytes, error);
    return WriteTwinAndRename(path, bytes, ReplacedFile{true, static_cast<mode_t>(entry.st_mode & 07777)}, error);
}

// A save that failed because its folder is gone (moved away, or a file put
// at its name) tells the batch, whose sync then weighs what was written there.
bool FileReplacementFolderGone(const std::string& path, const std::error_code& error)
{
    FileSyncBatch* const batch = FileSyncBatch::Current();
    if (batch && (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory))
        batch->AddWrittenFolder(FolderOf(path));
    return false;
}

bool ReplaceFileContentAttempts(const std::string& path, const std::string& bytes, bool ownOnly, std::error_code& error)
{
    error.clear();
    if (path.empty())
        return FileReplacementFailure(error, ENOENT);
    for (int attempt = 0; attempt < kFileReplacementAttempts; ++attempt)
    {
        if (ReplaceFileContentOnce(path, bytes, ownOnly, error))
            return true;
        if (error != std::errc::file_exists)
            return FileReplacementFolderGone(path, error);
    }
    return false;
}
} // namespace

bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::error_code& error)
{
    return ReplaceFileContentAttempts(path, bytes, false, error);
}

bool ReplaceOwnFileContent(const std::string& path, const std::string& bytes, std::error_code& error)
{
    return ReplaceFileContentAttempts(path, bytes, true, error);
}

bool ReplaceFileContent(const std::string& path, const std::string& bytes)
{
    std::error_code ignored;
    return ReplaceFileContent(path, bytes, ignored);
}

bool PlaceNewFileContent(const std::string& path, const std::string& bytes, std::error_code& error)
{
    error.clear();
    if (path.empty())
        return FileReplacementFailure(error, ENOENT);
    return WriteTwinAndRename(path, bytes, ReplacedFile{}, error) || FileReplacementFolderGone(path, error);
}

std::string ReplacementTwinPath(const std::string& path, int attempt)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string tail =
        "." + std::to_string(FileReplacementProcess()) + "-" + std::to_string(attempt) + kFileReplacementTwinEnd;
    const std::size_t room = static_cast<std::size_t>(NAME_MAX) - 1 - tail.size();
    std::size_t kept = std::min(path.size() - nameStart, room);
    // A cut never splits a UTF-8 sequence.
    while (kept > 0 && nameStart + kept < path.size() &&
           (static_cast<unsigned char>(path[nameStart + kept]) & 0xC0) == 0x80)
        --kept;
    return path.substr(0, nameStart) + "." + path.substr(nameStart, kept) + tail;
}

bool IsReplacementTwinName(const std::string& name)
{
    const std::size_t endLength = std::strlen(kFileReplacementTwinEnd);
    if (name.size() <= endLength || name[0] != '.' ||
        name.compare(name.size() - endLength, endLength, kFileReplacementTwinEnd) != 0)
        return false;
    const std::size_t end = name.size() - endLength;
    const std::size_t dash = name.rfind('-', end - 1);
    if (dash == std::string::npos || !IsDigits(name, dash + 1, end))
        return false;
    const std::size_t dot = name.rfind('.', dash - 1);
    return dot != std::string::npos && dot > 0 && IsDigits(name, dot + 1, dash);
}
} // namespace Quindel::JuceQuindelLib::Ground
