/*
 * Tracks the folders that files are written into and, at Sync, flushes each file system holding
 * new files once, while checking by device and inode that every folder is still the one first
 * seen. Batches on a thread form a stack through one thread-local pointer, so they must be
 * destroyed in reverse order of creation, on the thread that made them. Sync empties the pending
 * records, whereas failed, changed, known, cleared and missing entries outlast it.
 */
#include "Ground/FileSyncBatch.h"

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
// Handed out by mutable reference so that ScopedSyncCalls can swap the calls in place;
// GetSyncCalls shows the same object as const.
SyncCalls& FileSyncBatchCalls()
{
    static SyncCalls calls{[](int descriptor) { return ::fsync(descriptor) == 0; },
                           [](int descriptor) { return ::syncfs(descriptor) == 0; }};
    return calls;
}

thread_local FileSyncBatch* tFileSyncBatchCurrent = nullptr;
} // namespace

const SyncCalls& GetSyncCalls()
{
    return FileSyncBatchCalls();
}

ScopedSyncCalls::ScopedSyncCalls(SyncCalls calls) : ScopedReplacement(FileSyncBatchCalls(), std::move(calls)) {}

FileSyncBatch::FileSyncBatch() : mOuter(std::exchange(tFileSyncBatchCurrent, this)) {}

FileSyncBatch::~FileSyncBatch()
{
    // Runs while this batch is still the current one; its answer is dropped, so a caller that
    // needs the outcome calls Sync itself first.
    Sync();
    tFileSyncBatchCurrent = mOuter;
}

bool FileSyncBatch::Sync()
{
    // Both sets keep entries from earlier calls, so the answer compares sizes: with one failed
    // folder before and two after, this call returns false.
    const std::size_t failedBefore = mFailedFolders.size();
    const std::size_t changedBefore = mChangedFolders.size();
    // Each file system is synced once; its folders share the outcome.
    std::map<dev_t, bool> fileSystems;
    for (const std::string& folder : mUnsyncedFolders)
    {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The batch removes no folder: one that cannot be opened now (moved
        // or removed by someone else) holds files whose fate is unknown.
        if (descriptor < 0)
        {
            mFailedFolders.insert(folder);
            mChangedFolders.insert(folder);
            continue;
        }
        struct stat folderStatus
        {
        };
        if (::fstat(descriptor, &folderStatus) != 0)
            mFailedFolders.insert(folder);
        else
        {
            // A different folder now at the path is noted as changed, yet its file system is still
            // synced below.
            if (!IsWrittenFolder(folder, folderStatus))
                mChangedFolders.insert(folder);
            // Keyed by device: of three folders on one device, the first runs the sync and the
            // other two read its stored result, so one failure marks all three as failed.
            const auto [fileSystem, first] = fileSystems.try_emplace(folderStatus.st_dev, true);
            if (first)
                fileSystem->second = GetSyncCalls().mSyncFileSystem(descriptor);
            if (!fileSystem->second)
                mFailedFolders.insert(folder);
        }
        ::close(descriptor);
    }
    // A folder whose files all replaced others needs no sync, but may have
    // gone as well.
    for (const auto& [folder, written] : mWrittenFolders)
    {
        struct stat folderStatus
        {
        };
        // Folders in the unsynced set were already checked through their descriptor in the loop
        // above.
        if (mUnsyncedFolders.count(folder) == 0 &&
            (::stat(folder.c_str(), &folderStatus) != 0 || !IsWrittenFolder(folder, folderStatus)))
            mChangedFolders.insert(folder);
    }
    // The next write into a folder records its identity afresh, so a later Sync compares against
    // the folder as it was after this one.
    mUnsyncedFolders.clear();
    mWrittenFolders.clear();
    return mFailedFolders.size() == failedBefore && mChangedFolders.size() == changedBefore;
}

FileSyncBatch* FileSyncBatch::Current()
{
    return tFileSyncBatchCurrent;
}

void FileSyncBatch::AddUnsyncedFile(const std::string& folder)
{
    mUnsyncedFolders.insert(folder);
    mKnownFolders.insert(folder);
    RememberWrittenFolder(folder);
}

void FileSyncBatch::AddWrittenFolder(const std::string& folder)
{
    RememberWrittenFolder(folder);
}

void FileSyncBatch::RememberWrittenFolder(const std::string& folder)
{
    // Only the first call for a folder stores an identity. If the stat below fails, the entry
    // stays with mExists false, and Sync then reports the folder as changed even when one has
    // since been made at that path.
    const auto [written, first] = mWrittenFolders.try_emplace(folder);
    if (!first)
        return;
    struct stat folderStatus
    {
    };
    if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode))
        return;
    written->second = WrittenFolder{true, folderStatus.st_dev, folderStatus.st_ino};
}

bool FileSyncBatch::IsWrittenFolder(const std::string& folder, const struct stat& status) const
{
    const auto written = mWrittenFolders.find(folder);
    // A folder without a record counts as unchanged. Inode numbers are unique only within a
    // device, so both must match.
    return written == mWrittenFolders.end() ||
           (written->second.mExists && S_ISDIR(status.st_mode) && written->second.mDevice == status.st_dev &&
            written->second.mInode == status.st_ino);
}

bool FileSyncBatch::KnowsFolder(const std::string& folder) const
{
    return mKnownFolders.count(folder) != 0;
}

void FileSyncBatch::AddKnownFolder(const std::string& folder)
{
    mKnownFolders.insert(folder);
}

bool FileSyncBatch::AddClearedFolder(const std::string& folder)
{
    return mClearedFolders.insert(folder).second;
}

void FileSyncBatch::AddMissingFile(const std::string& path)
{
    mMissingFiles.insert(path);
}

bool FileSyncBatch::KnowsMissing(const std::string& path) const
{
    return mMissingFiles.count(path) != 0;
}

void FileSyncBatch::ForgetMissing(const std::string& path)
{
    mMissingFiles.erase(path);
}
} // namespace Quindel::JuceQuindelLib::Ground
