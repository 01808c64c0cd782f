/*
 * Rebuilds the history's entries once a run's sync has reported its folders. Entries in folders
 * that were neither failed nor changed are copied without touching the disk. For the rest, the
 * save time in the file is weighed against the one recorded now and the one held before the run,
 * and the entry is kept, set back or left out.
 */
#include "Conversion/HistoryAfterSync.h"

#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"

#include <boost/filesystem/path.hpp>

#include <optional>
#include <sys/stat.h>

namespace Quindel
{
namespace
{
bool HistoryAfterSyncIsThere(const std::string& path)
{
    struct stat status
    {
    };
    // lstat does not follow links, so a dangling link at the path still counts as there.
    return ::lstat(path.c_str(), &status) == 0;
}

// The save time the entry of path is to hold, or none.
std::optional<std::uint64_t> HistoryAfterSyncTrueTime(const std::string& path, std::uint64_t recorded,
                                                      const ConversionHistory::Entries& before, bool folderFailed)
{
    const auto earlier = before.find(path);
    // An entry with the same time as before the run was not written by it.
    const bool writtenByThisRun = earlier == before.end() || earlier->second != recorded;
    JuceQuindelLib::PresetDataId id;
    if (!JuceQuindelLib::ReadPresetDataId(path, id))
    {
        // An earlier result the user damaged since is still theirs to judge.
        if (!writtenByThisRun && HistoryAfterSyncIsThere(path))
            return recorded;
        return std::nullopt;
    }
    // Kept even when the file's time differs: a later scan compares the two to see that the user
    // saved it since.
    if (!writtenByThisRun)
        return recorded;
    // With 100 before and 200 recorded, a file carrying 200 keeps 200 even in a failed folder, one
    // carrying 100 goes back to 100, and one carrying 150 loses its entry. With nothing before,
    // 200 is kept only if the folder did not fail.
    const bool durable = !folderFailed || earlier != before.end();
    if (id.mSaveTime == recorded && durable)
        return recorded;
    if (earlier != before.end() && id.mSaveTime == earlier->second)
        return earlier->second;
    return std::nullopt;
}
} // namespace

void KeepHistoryTrueAfterSync(ConversionHistory& history, const ConversionHistory::Entries& before,
                              const std::set<std::string>& failedFolders, const std::set<std::string>& changedFolders)
{
    for (const std::string& folder : changedFolders)
        JuceQuindelLib::LogPreset(CLog::kError, "The folder ", folder,
                                  " was moved, removed or replaced while presets were saved into it: the conversion "
                                  "history names only the presets in it now");
    for (const std::string& folder : failedFolders)
    {
        // A folder in both sets is logged as changed only, yet its files still count as failed
        // below.
        if (changedFolders.count(folder) == 0)
            JuceQuindelLib::LogPreset(CLog::kError, "Failed to sync the presets converted into ", folder,
                                      ": the conversion history names none of its new ones");
    }
    ConversionHistory::Entries entries;
    for (const auto& [path, saveTime] : history.GetEntries())
    {
        // Matched as plain text, so the sets must spell a folder just as the entry's path does.
        const std::string folder = boost::filesystem::path(path).parent_path().string();
        const bool failed = failedFolders.count(folder) != 0;
        if (!failed && changedFolders.count(folder) == 0)
        {
            entries.emplace_hint(entries.end(), path, saveTime);
            continue;
        }
        if (const std::optional<std::uint64_t> trueTime = HistoryAfterSyncTrueTime(path, saveTime, before, failed))
            entries.emplace_hint(entries.end(), path, *trueTime);
    }
    // Replaced in one go after the loop, so the history does not change while its entries are
    // being walked.
    history.SetEntries(std::move(entries));
}
} // namespace Quindel
