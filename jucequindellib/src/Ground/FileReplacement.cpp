#include "Ground/FileReplacement.h"

#include "Ground/FileSyncBatch.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace Quindel::JuceQuindelLib::DeclarativeUI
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

std::string TwinPath(const std::string& target, int index)
{
    return target + ".saving" + std::to_string(index);
}

// Writes every byte (in one call unless the system cuts it short), syncs
// when asked and closes; true only when every step succeeded.
bool WriteAndClose(FileReplacementDescriptor& file, const std::string& bytes, bool sync)
{
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();)
    {
        const ssize_t count = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    written = written && (!sync || GetSyncCalls().mSyncFile(file.Get()));
    return file.Close() && written;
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
int CreateTwin(const std::string& target, const ReplacedFile& replaced, std::string& twinPath, bool& staleTwins)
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
        if (descriptor >= 0 && replaced.mExists && ::fchmod(descriptor, replaced.mPermissions) != 0)
        {
            ::close(descriptor);
            ::unlink(twinPath.c_str());
            return -1;
        }
        return descriptor;
    }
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

// A file that replaces another is synced before its rename, so that a crash
// leaves the old one or the new one. A new file has nothing to lose: inside a
// batch the batch syncs it, outside one it is synced on its own.
bool WriteTwinAndRename(const std::string& target, const std::string& bytes, const ReplacedFile& replaced)
{
    std::string twinPath;
    bool staleTwins = false;
    FileReplacementDescriptor twin(CreateTwin(target, replaced, twinPath, staleTwins));
    if (twin.Get() < 0)
        return false;
    FileSyncBatch* const batch = replaced.mExists ? nullptr : FileSyncBatch::Current();
    if (!WriteAndClose(twin, bytes, batch == nullptr) || ::rename(twinPath.c_str(), target.c_str()) != 0)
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

bool WriteDirectly(const std::string& path, const std::string& bytes)
{
    FileReplacementDescriptor device(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return device.Get() >= 0 && WriteAndClose(device, bytes, false);
}

// Through a link: the file it points at is replaced, the link stays.
bool ReplaceLinkedFileContent(const std::string& link, const std::string& bytes)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::path(link), error);
    if (error)
        return false;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status))
        return false;
    if (fs::exists(status) && !fs::is_regular_file(status))
        return WriteDirectly(target.string(), bytes);
    ReplacedFile replaced;
    replaced.mExists = fs::exists(status);
    replaced.mPermissions = static_cast<mode_t>(status.permissions() & fs::perms::mask);
    return WriteTwinAndRename(target.string(), bytes, replaced);
}
} // namespace

bool ReplaceFileContent(const std::string& path, const std::string& bytes)
{
    if (path.empty())
        return false;
    // A file the batch's caller has just found missing is new.
    FileSyncBatch* const batch = FileSyncBatch::Current();
    if (batch && batch->KnowsMissing(path))
    {
        batch->ForgetMissing(path);
        return WriteTwinAndRename(path, bytes, ReplacedFile{});
    }
    struct stat entry
    {
    };
    if (::lstat(path.c_str(), &entry) != 0)
        return errno == ENOENT && WriteTwinAndRename(path, bytes, ReplacedFile{});
    if (S_ISLNK(entry.st_mode))
        return ReplaceLinkedFileContent(path, bytes);
    if (S_ISDIR(entry.st_mode))
        return false;
    if (!S_ISREG(entry.st_mode))
        return WriteDirectly(path, bytes);
    return WriteTwinAndRename(path, bytes, ReplacedFile{true, static_cast<mode_t>(entry.st_mode & 07777)});
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
