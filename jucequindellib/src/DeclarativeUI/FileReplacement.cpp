/*
 * Replaces a file's content as a whole: the bytes go into a new file beside the target, which is
 * synced and then renamed over it, so a failure before the rename leaves the old content in place.
 * ReplaceFileContent resolves the path and chooses the way; devices and other non-regular files
 * are written directly. Each failure is reported as false, and a twin that could not be finished
 * is unlinked.
 */
#include "DeclarativeUI/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
namespace
{
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Writes, flushes (and syncs when asked) and closes; true only when every
// step succeeded.
bool WriteAndClose(OpenFile file, const std::string& bytes, bool sync)
{
    // The chain stops at the first failure. The sync must come before the caller's rename, or a
    // crash could leave the new name on data that never reached the disk.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0 && (!sync || ::fsync(::fileno(file.get())) == 0);
    // Closing comes first in the condition so that it happens even after a failed write. release()
    // keeps the deleter from closing the file a second time.
    return std::fclose(file.release()) == 0 && written;
}

// A new file beside target, made exclusively so that nothing already there
// (a link planted under the twin's name) is written through. The replaced
// file's permissions carry over.
OpenFile CreateTwin(const fs::path& target, const fs::file_status& existing, std::string& twinPath)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        twinPath = target.string() + ".saving" + std::to_string(attempt);
        const int descriptor = ::open(twinPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken leads to another attempt: if ".saving0" exists, ".saving1" is
        // tried. Any other error, such as a missing directory, would recur and ends the search.
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return nullptr;
        // From here the stream owns the descriptor. When fdopen fails nobody does, so it is closed
        // by hand below.
        OpenFile twin(::fdopen(descriptor, "wb"));
        if (!twin)
            ::close(descriptor);
        else if (fs::exists(existing) &&
                 ::fchmod(descriptor, static_cast<mode_t>(existing.permissions() & fs::perms::mask)) != 0)
            twin.reset();
        if (!twin)
            ::unlink(twinPath.c_str());
        return twin;
    }
    return nullptr;
}

bool WriteTwinAndRename(const fs::path& target, const std::string& bytes, const fs::file_status& existing)
{
    std::string twinPath;
    OpenFile twin = CreateTwin(target, existing, twinPath);
    if (!twin)
        return false;
    // The rename needs the twin written and closed. It stays in the target's directory, hence
    // normally on one file system, which rename requires.
    if (WriteAndClose(std::move(twin), bytes, true) && ::rename(twinPath.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(twinPath.c_str());
    return false;
}
} // namespace

bool ReplaceFileContent(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    // Resolving links first makes the rename replace the file a link points to, not the link
    // itself. The weak form accepts a target that does not exist yet.
    const fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error)
        return false;
    // The error is not checked: a missing file sets it too, and is a normal case that ends in
    // creating the file.
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status))
        return false;
    // Renaming over a device or pipe would put a regular file in its place, so it is opened and
    // written itself. No sync is asked for, as fsync fails on such files.
    if (fs::exists(status) && !fs::is_regular_file(status))
    {
        OpenFile device(std::fopen(target.c_str(), "wb"));
        return device && WriteAndClose(std::move(device), bytes, false);
    }
    return WriteTwinAndRename(target, bytes, status);
}
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
