#include "Ground/FileReplacement.h"

#include "Ground/FileSyncBatch.h"
#include "Ground/FileWriting.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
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
constexpr const char* kFileReplacementTwinSuffix = ".saving";

std::string TwinPath(const std::string& target, int index)
{
    return target + kFileReplacementTwinSuffix + std::to_string(index);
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

// A new file beside target, made exclusively so that nothing already there
// (a link planted under the twin's name) is written through. The replaced
// file's permissions carry over. staleTwins tells whether the first twin
// name was taken, as a killed save leaves it.
int CreateTwin(const std::string& target, const ReplacedFile& replaced, std::string& twinPath, bool& staleTwins,
               std::error_code& error)
{
    for (int attempt = 0; attempt < kFileReplacementTwins; ++attempt)
    {
        twinPath = TwinPath(target, attempt);
        const int descriptor = ::open(twinPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
        {
            staleTwins = true;
            continue;
        }
        if (descriptor < 0)
        {
            FileReplacementFailure(error, errno);
            return -1;
        }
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

// The regular files left under twin names by saves that never finished.
// Links, folders and anything else under those names stay.
void RemoveStaleTwins(const std::string& target)
{
    for (int index = 0; index < kFileReplacementTwins; ++index)
    {
        const std::string twin = TwinPath(target, index);
        struct stat entry
        {
        };
        if (::lstat(twin.c_str(), &entry) == 0 && S_ISREG(entry.st_mode))
            ::unlink(twin.c_str());
    }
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
    bool staleTwins = false;
    FileReplacementDescriptor twin(CreateTwin(target, replaced, twinPath, staleTwins, error));
    if (twin.Get() < 0)
        return false;
    FileSyncBatch* const batch = replaced.mExists ? nullptr : FileSyncBatch::Current();
    if (!WriteAndClose(twin, bytes, batch == nullptr, error) ||
        !MoveTwinIntoPlace(twinPath, target, replaced.mExists, error))
    {
        ::unlink(twinPath.c_str());
        return false;
    }
    if (batch)
        batch->AddUnsyncedFile(FolderOf(target));
    if (staleTwins)
        RemoveStaleTwins(target);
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
// new file's path was taken meanwhile.
bool ReplaceFileContentOnce(const std::string& path, const std::string& bytes, std::error_code& error)
{
    struct stat entry
    {
    };
    if (::lstat(path.c_str(), &entry) != 0)
        return errno == ENOENT ? WriteTwinAndRename(path, bytes, ReplacedFile{}, error)
                               : FileReplacementFailure(error, errno);
    if (S_ISLNK(entry.st_mode))
        return ReplaceLinkedFileContent(path, bytes, error);
    if (S_ISDIR(entry.st_mode))
        return FileReplacementFailure(error, EISDIR);
    if (!S_ISREG(entry.st_mode))
        return WriteDirectly(path, bytes, error);
    return WriteTwinAndRename(path, bytes, ReplacedFile{true, static_cast<mode_t>(entry.st_mode & 07777)}, error);
}
} // namespace

bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::error_code& error)
{
    error.clear();
    if (path.empty())
        return FileReplacementFailure(error, ENOENT);
    for (int attempt = 0; attempt < kFileReplacementAttempts; ++attempt)
    {
        if (ReplaceFileContentOnce(path, bytes, error))
            return true;
        if (error != std::errc::file_exists)
            return false;
    }
    return false;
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
    return WriteTwinAndRename(path, bytes, ReplacedFile{}, error);
}

bool IsReplacementTwinName(const std::string& name)
{
    const std::size_t suffix = name.rfind(kFileReplacementTwinSuffix);
    if (suffix == std::string::npos)
        return false;
    const std::size_t digits = suffix + std::char_traits<char>::length(kFileReplacementTwinSuffix);
    return digits < name.size() && std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits), name.end(),
                                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
} // namespace Quindel::JuceQuindelLib::Ground
