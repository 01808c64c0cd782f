#pragma once

#include "core/CSingleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Quindel
{
// The process-wide table from a converted preset file's path to the save time
// stamped into it, kept in "converted.csv" of the resources folder. Only the
// thread of the running job uses it.
class ConversionHistory : public CSingleton<ConversionHistory>
{
public:
    using Entries = std::map<std::string, std::uint64_t>;

    std::optional<std::uint64_t> Find(const std::string& presetPath) const;
    // Inserts or replaces.
    void Record(const std::string& presetPath, std::uint64_t saveTime);
    const Entries& GetEntries() const { return mEntries; }
    // Puts the table back as it was (a batch whose presets failed to sync).
    void SetEntries(Entries entries);

    // Adds the entries of a history file; a missing file adds nothing, nor
    // does a link or a file of another kind at its name, a malformed line is
    // skipped with a warning.
    void LoadFromFile(const std::string& path);
    // Writes tempPath as a new file (a regular file left there goes first; a
    // link or a file of another kind stays, unfollowed), completely, then
    // renames it over path. Throws when the temporary file cannot be written
    // (path is then left as it was) or renamed.
    void SaveToFile(const std::string& path, const std::string& tempPath);
    // Whether the file at path is another than this table last loaded from or
    // saved to it: another process's run has rewritten (or removed) it. False
    // before any load or save.
    bool ChangedOnDisk(const std::string& path) const;

    // The identity of a file as last seen: a history file is always replaced
    // by a rename, so a new one is a new file.
    struct FileStamp
    {
        bool mExists = false;
        std::uint64_t mDevice = 0;
        std::uint64_t mInode = 0;
        std::int64_t mSize = 0;
        std::int64_t mModified = 0; // nanoseconds

        bool operator==(const FileStamp& other) const;
        bool operator!=(const FileStamp& other) const { return !(*this == other); }
    };

private:
    Entries mEntries;
    std::optional<FileStamp> mStamp;
};

// The entries of a file of history lines ("path;save time"), the last line of
// a path winning; a missing file gives none, as does a link or a file of
// another kind at its name (with a warning), a malformed line is skipped
// with a warning.
ConversionHistory::Entries ReadConversionHistoryLines(const std::string& path);

// "converted.csv" and "converted-temp.csv" in resourcesFolder.
std::string GetConversionHistoryPath(const std::string& resourcesFolder);
std::string GetConversionHistoryTempPath(const std::string& resourcesFolder);

// Load and save of the process-wide history in the given resources folder.
void LoadConversionHistory(const std::string& resourcesFolder);
void SaveConversionHistory(const std::string& resourcesFolder);
} // namespace Quindel
