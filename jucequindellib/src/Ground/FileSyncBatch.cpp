#include "Ground/FileSyncBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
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
    Sync();
    tFileSyncBatchCurrent = mOuter;
}

bool FileSyncBatch::Sync()
{
    bool synced = true;
    std::set<dev_t> fileSystems;
    for (const std::string& folder : mUnsyncedFolders)
    {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The batch removes no folder: one that cannot be opened now (moved
        // or removed by someone else) holds files whose fate is unknown.
        if (descriptor < 0)
        {
            synced = false;
            continue;
        }
        struct stat folderStatus
        {
        };
        if (::fstat(descriptor, &folderStatus) != 0)
            synced = false;
        else if (fileSystems.insert(folderStatus.st_dev).second && !GetSyncCalls().mSyncFileSystem(descriptor))
            synced = false;
        ::close(descriptor);
    }
    mUnsyncedFolders.clear();
    return synced;
}

FileSyncBatch* FileSyncBatch::Current()
{
    return tFileSyncBatchCurrent;
}

void FileSyncBatch::AddUnsyncedFile(const std::string& folder)
{
    mUnsyncedFolders.insert(folder);
    mKnownFolders.insert(folder);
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
