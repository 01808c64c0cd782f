/*
 * Walks a folder, and on request its sub-folders, with an explicit stack instead of recursion, so
 * deep nesting costs no call stack. Each level appends its matches to one shared list and pushes
 * the folders still to be entered.
 */
#include "Ground/OutsideFolder.h"

#include "Ground/LibraryLog.h"
#include "Ground/Utf8Sequences.h"

#include <filesystem>
#include <system_error>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
namespace fs = std::filesystem;

// Lists one folder; the sub-folders to enter go to pending.
void ListOutsideFolderLevel(const fs::path& folder, OutsideFolderEntries kind, bool recursive,
                            std::vector<fs::path>& pending, std::vector<std::string>& listed)
{
    std::error_code error;
    // The error-code overloads keep the walk from throwing on an unreadable folder. An error
    // midway ends this level, but the entries already listed stay.
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error))
    {
        const fs::directory_entry& entry = *entries;
        // The whole path: JUCE is handed folder and name together.
        if (!IsWellFormedUtf8(entry.path().string()))
        {
            Log().LogError(kGuiLog, "A name that is not UTF-8 skipped in folder ", folder.string());
            continue;
        }
        std::error_code kindError;
        // This follows links, so a link to a folder counts as a folder; the is_symlink test below
        // keeps it from being entered, which also avoids endless loops. An entry whose kind cannot
        // be read counts as a file.
        const bool isFolder = entry.is_directory(kindError);
        if (isFolder && recursive && !entry.is_symlink(kindError))
            pending.push_back(entry.path());
        if (isFolder == (kind == OutsideFolderEntries::Folders))
            listed.push_back(entry.path().string());
    }
}
} // namespace

std::vector<std::string> ListOutsideFolder(const std::string& folder, OutsideFolderEntries kind, bool recursive)
{
    std::vector<std::string> listed;
    std::vector<fs::path> pending{fs::path(folder)};
    while (!pending.empty())
    {
        // Copied before the pop, since the level pushes onto the same vector. The last folder
        // pushed is entered first: after a and b, b is listed before a.
        const fs::path next = pending.back();
        pending.pop_back();
        ListOutsideFolderLevel(next, kind, recursive, pending, listed);
    }
    return listed;
}
} // namespace Quindel::JuceQuindelLib::Ground
