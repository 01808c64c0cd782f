#pragma once

#include "Ground/ScopedReplacement.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace Quindel::JuceQuindelLib::Ground
{
// The calls that make written bytes durable: each takes an open descriptor
// and answers true on success. Tests replace them to count them.
struct SyncCalls
{
    std::function<bool(int descriptor)> mSyncFile;       // one file's data
    std::function<bool(int descriptor)> mSyncFileSystem; // everything on the descriptor's file system
};

// The calls in use: fsync and syncfs unless a ScopedSyncCalls replaces them.
const SyncCalls& GetSyncCalls();

// Replaces the sync calls of the whole process while it lives.
class ScopedSyncCalls : public ScopedReplacement<SyncCalls>
{
public:
    explicit ScopedSyncCalls(SyncCalls calls);
};

// A run of writes made durable together. While a batch lives on a thread, a
// new file that ReplaceFileContent writes on that thread (one with no old
// file to lose) is renamed into place without a sync of its own; Sync then
// syncs each file system written to once. A file that replaces an existing
// one is still synced before its rename. Batches nest: the innermost one
// collects.
class FileSyncBatch
{
public:
    FileSyncBatch();
    // Syncs what is still pending.
    ~FileSyncBatch();
    FileSyncBatch(const FileSyncBatch&) = delete;
    FileSyncBatch& operator=(const FileSyncBatch&) = delete;

    // Makes every file written in the batch so far durable; false when a
    // folder written into could not be synced or is no longer the folder that
    // was written into (both kept below until the batch ends).
    bool Sync();
    // The folders whose new files Sync could not make durable: gone, turned
    // into a file, or on a file system that could not be synced.
    const std::set<std::string>& GetFailedFolders() const { return mFailedFolders; }
    // The folders that, at Sync, are not the folder written into: moved away
    // (and maybe made again), removed or turned into a file. Files written
    // there before may be gone; those written after the folder was made
    // again are in place.
    const std::set<std::string>& GetChangedFolders() const { return mChangedFolders; }

    // The innermost batch of the calling thread, or null.
    static FileSyncBatch* Current();
    // Records a new file written into folder and not yet synced.
    void AddUnsyncedFile(const std::string& folder);
    // Records a folder written into with no new file to sync (a file that
    // replaced another is synced before its rename), or that a write found
    // gone, so that Sync tells whether it is still the folder first seen.
    void AddWrittenFolder(const std::string& folder);
    // Whether folder was made or written into during the batch, so that a
    // writer need not test it again.
    bool KnowsFolder(const std::string& folder) const;
    void AddKnownFolder(const std::string& folder);
    // Records that the twins killed saves left in folder are removed in this
    // batch; true only the first time, so that a run lists each folder it
    // writes into once.
    bool AddClearedFolder(const std::string& folder);
    // A file the caller has just found missing (as it made a unique name), so
    // that the save which follows need not test it again; known until written.
    void AddMissingFile(const std::string& path);
    bool KnowsMissing(const std::string& path) const;
    void ForgetMissing(const std::string& path);

private:
    // A folder as it was at the first file written into it in the batch.
    struct WrittenFolder
    {
        bool mExists = false;
        dev_t mDevice = 0;
        ino_t mInode = 0;
    };
    void RememberWrittenFolder(const std::string& folder);
    // Whether status is of the folder first written into at that path.
    bool IsWrittenFolder(const std::string& folder, const struct stat& status) const;

    FileSyncBatch* mOuter;
    std::set<std::string> mUnsyncedFolders;
    std::map<std::string, WrittenFolder> mWrittenFolders;
    std::set<std::string> mFailedFolders;
    std::set<std::string> mChangedFolders;
    std::set<std::string> mKnownFolders;
    std::set<std::string> mClearedFolders;
    std::set<std::string> mMissingFiles;
};
} // namespace Quindel::JuceQuindelLib::Ground
