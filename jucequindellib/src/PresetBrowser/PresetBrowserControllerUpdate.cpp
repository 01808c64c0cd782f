/*
 * Brings the preset index in line with the files on disk, usually while the browser is in use.
 * UpdateDatabase runs IndexPresetFolders and then gives back the update lock, also after an error.
 * The indexing drops rows of missing files, matches the playlists with their file, walks the
 * instrument folders one by one and imports the playlists again once their presets have rows.
 * processPresetsFiles reads a folder's files before it writes, then commits in small batches, so
 * that others can reach the database in between. mStopRequested ends the walk early, and
 * mResultsChanged passes finished folders to the timer.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Log/CTiming.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetLog.h"
#include "Preset/PresetProducts.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetPath.h"
#include "PresetBrowser/SqlText.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace Quindel::JuceQuindelLib
{
namespace
{
// A commit follows the preset on which this count was reached.
constexpr int kPresetsPerCommitMinusOne = 30;
constexpr auto kBatchWaitStep = std::chrono::milliseconds(50);
// Waiting processes write the lock row while the update runs: a deferred
// batch that read before they wrote could no longer write at all.
constexpr auto kUpdateTransaction = DatabaseTransaction::Kind::Immediate;

using ExistingRows = std::map<std::string, std::pair<std::string, std::string>>;

// Builds a map from file path to the pair of stored time and key, both kept as text. Rows without
// a path are skipped, as they could not be matched with a file.
int ReadExistingRow(void* context, int columnCount, char** values, char**)
{
    if (columnCount == 3 && values[0] != nullptr)
        (*static_cast<ExistingRows*>(context))[values[0]] = {values[1] != nullptr ? values[1] : "",
                                                             values[2] != nullptr ? values[2] : ""};
    return 0;
}

int ReadKeyAndPath(void* context, int columnCount, char** values, char**)
{
    if (columnCount == 2 && values[0] != nullptr && values[1] != nullptr)
        static_cast<std::vector<std::pair<std::string, std::string>>*>(context)->emplace_back(values[0], values[1]);
    return 0;
}

// Digits only, within 64 bits.
bool ParseStoredTime(const std::string& text, std::uint64_t& time)
{
    // std::stoull would accept leading blanks and a minus sign, so the text is checked first. What
    // can still fail is the size: 18446744073709551616 is one too many for 64 bits and gives
    // false.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    try
    {
        time = std::stoull(text);
        return true;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

bool FileIsMissing(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A path whose status cannot be read counts as missing too.
    return error || status.type() == std::filesystem::file_type::not_found;
}

// The entries of a folder in directory order, of one kind; an unreadable
// folder is logged and gives none.
std::vector<std::filesystem::path> ListEntries(const std::filesystem::path& folder, bool folders)
{
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // increment(error) reports a failure where ++ would throw. A failure midway ends the loop, and
    // the entries gathered up to then are still returned.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        // A separate error code per entry, so that one unreadable entry is left out without ending
        // the whole listing.
        std::error_code typeError;
        const bool wanted = folders ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (wanted && !typeError)
            entries.push_back(it->path());
    }
    if (error)
        LogPreset(CLog::kError, "[DIR NOT READABLE] Cannot list presets in ", folder.string(), " : ", error.message());
    return entries;
}

// The side rows of one instrument folder's presets.
struct SideRows
{
    std::set<std::uint32_t> mInstruments;
    // The factory flag is part of the key, so a factory pack and a user pack of the same name
    // count as two.
    std::set<std::pair<std::string, bool>> mPacks;
    std::set<std::string> mTypes;
    std::set<std::string> mCharacteristics;
    std::set<std::string> mSoundDesigners;

    void Collect(const PresetDataId& id)
    {
        mInstruments.insert(static_cast<std::uint32_t>(id.mInstrumentId));
        mPacks.insert({id.mPack, id.mIsFactory});
        mTypes.insert(id.mType);
        mCharacteristics.insert(id.mCharacteristics.begin(), id.mCharacteristics.end());
        mSoundDesigners.insert(id.mSoundDesigner);
    }
};

// A preset file's identity as the index stores it: without a sound designer
// of its own, its file name stands in, so that no row names an empty one.
bool ReadIndexedId(const std::filesystem::path& file, const std::string& path, PresetDataId& id)
{
    if (!ReadPresetDataId(path, id))
        return false;
    if (id.mSoundDesigner.empty())
        id.mSoundDesigner = file.filename().string();
    return true;
}

// One preset waiting to be written. Queuing lets all files of a folder be read before a write
// transaction is opened.
struct QueuedPreset
{
    PresetDataId mId;
    // The key text of an update, the normalised path of an addition.
    std::string mKeyOrPath;
    std::uint64_t mTime;
};
} // namespace

// The lock is given back on each path, including a stop before any work. The returned value comes
// from that release and says nothing about whether the indexing succeeded.
std::int32_t PresetBrowserController::UpdateDatabase(bool noWait)
{
    if (mStopRequested)
        return ReleaseUpdateLock();
    try
    {
        IndexPresetFolders(noWait);
    }
    catch (const std::exception& error)
    {
        // Other processes wait for the lock's release; it must come.
        LogPreset(CLog::kError, "The complete Database update failed : ", error.what());
    }
    return ReleaseUpdateLock();
}

void PresetBrowserController::IndexPresetFolders(bool noWait)
{
    CTiming timing("complete Database update", true);
    // Comes before the rows are read, so that existingRows holds no preset whose file is already
    // known to be gone.
    removeMissingPresets();

    const std::string root = mPresetDatabase.GetDatabaseFolder();
    ExistingRows existingRows;
    mPresetDatabase.GetDatabase().execute("SELECT file_path, time_last_save, key_id FROM Preset_Id", ReadExistingRow,
                                          &existingRows);

    // From here until the end of the walk SavePlaylistsIfIdle must not write, because the tables
    // are cleaned and filled step by step.
    mPlaylistsComplete = false;
    std::vector<Playlist> playlists;
    const bool fileRead = SyncPlaylistsWithFile(playlists);
    bool walkedAll = true;
    for (const std::filesystem::path& entry : ListEntries(root, true))
    {
        if (mStopRequested)
        {
            walkedAll = false;
            break;
        }
        processPresetsFiles(entry.string(), noWait, existingRows);
        if (fileRead && GetCurrentInstrumentId() == 1)
            PlaylistComponent::ImportPlaylistsToDatabase(*this, playlists, true);
    }
    // After the walk, so that the entries of presets indexed only now (all of
    // them in a new database) find their rows.
    if (fileRead)
        PlaylistComponent::ImportPlaylistsToDatabase(*this, playlists, true);
    // If the file was not read, the database itself is the source and may be saved. If it was
    // read, only a full walk can have brought in every entry, and saving after an early stop would
    // lose the rest.
    mPlaylistsComplete = !fileRead || (walkedAll && !mStopRequested);
}

// Returns true only if the file was read, which tells the caller to import its playlists. A file
// that is absent also cleans the database, against an empty list. Any other failure keeps the
// database's playlists, because a file that exists but cannot be read says nothing about what it
// holds.
bool PresetBrowserController::SyncPlaylistsWithFile(std::vector<Playlist>& playlists)
{
    if (PlaylistComponent::sPlaylistConfFile.empty())
    {
        LogPreset(CLog::kError, "[Playlist] No playlists file prepared: the database's playlists are kept");
        return false;
    }
    const bool fileRead = PlaylistComponent::ParseFromFile(playlists, false);
    std::error_code error;
    // An error from exists() leaves the question open, so it does not count as absent. Otherwise a
    // passing read problem could wipe the playlists.
    const bool fileAbsent =
        !fileRead && !std::filesystem::exists(PlaylistComponent::sPlaylistConfFile, error) && !error;
    if (fileRead || fileAbsent)
        PlaylistComponent::CleanDatabasePlaylists(*this, fileRead ? playlists : std::vector<Playlist>());
    else
        LogPreset(CLog::kError, "[Playlist] Playlists file ", PlaylistComponent::sPlaylistConfFile,
                  " not read whole: the database's playlists are kept");
    return fileRead;
}

// Indexes one instrument folder in three steps: compare files with rows, write the side rows,
// write the presets. Matched paths are taken out of existingRows, which the caller passes on from
// folder to folder.
void PresetBrowserController::processPresetsFiles(const std::string& folder, bool noWait, ExistingRows& existingRows)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        LogPreset(CLog::kError, "[DIR NOT FOUND] Cannot process presets ", folder);
        return;
    }
    // Waits until the timer has shown the previous folder's changes and cleared the flag. The stop
    // request is part of the condition, since the flag may never be cleared while the program
    // shuts down.
    if (!noWait)
        while (mResultsChanged && !mStopRequested)
            std::this_thread::sleep_for(kBatchWaitStep);
    if (mStopRequested)
        return;
    CTiming timing("processPresetsFiles: " + std::filesystem::path(folder).filename().string(), true);

    SideRows sideRows;
    std::vector<QueuedPreset> updates;
    std::vector<QueuedPreset> additions;
    // Preset files are expected exactly two levels below the instrument folder. Files lying higher
    // up or deeper are not looked at.
    for (const auto& kind : ListEntries(folder, true))
        for (const auto& pack : ListEntries(kind, true))
            for (const auto& file : ListEntries(pack, false))
            {
                if (!IsPresetFileName(file.filename().string()))
                    continue;
                const std::string path = NormalizePresetPath(file.string());
                std::uint64_t time = 0;
                // If the write time cannot be read, the current time takes its place, so that the
                // row still gets a usable number.
                if (!ReadFileWriteTime(path, time))
                    time = static_cast<std::uint64_t>(GetCurrentTimeSeconds());
                PresetDataId id;
                const auto known = existingRows.find(path);
                if (known != existingRows.end())
                {
                    std::uint64_t storedTime = 0;
                    // A stored time that is not a number leaves the row as it is, without reading
                    // the file.
                    if (!ParseStoredTime(known->second.first, storedTime))
                        continue;
                    // Any difference counts, not just a later time, so that an older copy put back
                    // over a newer file is read again. An unchanged file is not opened at all,
                    // which keeps repeated updates short.
                    if (storedTime != time && ReadIndexedId(file, path, id))
                    {
                        sideRows.Collect(id);
                        updates.push_back({id, known->second.second, time});
                    }
                    existingRows.erase(known);
                }
                else if (ReadIndexedId(file, path, id))
                {
                    sideRows.Collect(id);
                    additions.push_back({id, path, time});
                }
            }

    {
        // The side rows are committed before any preset, because the preset rows refer to them by
        // key.
        DatabaseTransaction transaction(mPresetDatabase.GetDatabase(), kUpdateTransaction);
        AddInstrumentRows(sideRows.mInstruments);
        AddTypes(sideRows.mTypes);
        AddSoundDesigners(sideRows.mSoundDesigners);
        AddPacks(sideRows.mPacks);
        AddCharacteristicSet(sideRows.mCharacteristics);
        transaction.Commit();
    }

    auto transaction = std::make_unique<DatabaseTransaction>(mPresetDatabase.GetDatabase(), kUpdateTransaction);
    int counter = 0;
    const auto countPreset = [&]
    {
        // The counter is compared before it grows: the first 30 presets find 0 to 29 and return,
        // the 31st finds 30 and commits. A batch therefore holds 31 presets.
        if (counter++ < kPresetsPerCommitMinusOne)
            return;
        // The commit has to come first, because the new transaction is begun before the assignment
        // destroys the old one.
        transaction->Commit();
        transaction = std::make_unique<DatabaseTransaction>(mPresetDatabase.GetDatabase(), kUpdateTransaction);
        counter = 0;
    };
    for (const QueuedPreset& update : updates)
    {
        UpdateExistingPreset(update.mId, update.mKeyOrPath, update.mTime, false);
        countPreset();
    }
    for (const QueuedPreset& addition : additions)
    {
        AddPreset(addition.mId, addition.mKeyOrPath, addition.mTime, false);
        countPreset();
    }
    // Writes the last, incomplete batch.
    transaction->Commit();

    if (!updates.empty() || !additions.empty())
    {
        // Both signals follow the last commit, so whoever reacts finds the rows in place. The
        // counter reaches other processes, the flag this process's timer. A folder without changes
        // sends neither, which avoids a needless refresh.
        IncrementUpdateCounter();
        mResultsChanged = true;
    }
}

void PresetBrowserController::removeMissingPresets()
{
    CTiming timing("removeMissingPresets", true);
    Database& database = mPresetDatabase.GetDatabase();
    const std::string keys = JoinTexts(mPresetDatabase.GetInstrumentKeys(), ",");
    std::vector<std::pair<std::string, std::string>> rows;
    // Without instrument keys the condition would read IN (), so no rows are fetched and the steps
    // below have nothing to delete.
    if (!keys.empty())
    {
        try
        {
            rows.reserve(database.QueryInt("SELECT COUNT(*) FROM `Preset_Id` WHERE instrument_key IN (" + keys + ")"));
        }
        catch (const std::length_error&)
        {
            // Only a size hint.
        }
        // The rows are collected completely before the deletes begin, so that no query is still
        // reading the table while it changes.
        database.execute("SELECT key_id, file_path FROM `Preset_Id` WHERE instrument_key IN (" + keys + ")",
                         ReadKeyAndPath, &rows);
    }
    {
        DatabaseTransaction transaction(database, kUpdateTransaction);
        for (const auto& [key, path] : rows)
        {
            // A row an older update made for a save's twin goes as well.
            const bool notAPreset = !IsPresetFileName(std::filesystem::path(path).filename().string());
            if (!(notAPreset || FileIsMissing(path)) || !IsDecimalKey(key))
                continue;
            // SQLite gives the highest freed key to the next new row: the
            // removed preset's links and places must not pass to it.
            database.execute("DELETE FROM `Preset_Id` WHERE key_id = " + key);
            database.execute("DELETE FROM Preset_Characteristics WHERE preset_key = " + key);
            database.execute("UPDATE Preset_Playlists SET preset_key = -1 WHERE preset_key = " + key);
        }
        transaction.Commit();
    }
    // Runs after the presets and their links are gone, since only then do the packs, types and
    // characteristics they alone used count as orphans.
    RemoveOrphanRows(true);
    IncrementUpdateCounter();
}

// Deletes side rows that no preset uses any more. Pass false when a transaction is already open:
// there is then none to commit here, and the caller's commit covers the deletes. The pack named
// User stays even without presets.
void PresetBrowserController::RemoveOrphanRows(bool ownTransaction)
{
    const auto transaction = BeginOwnTransaction(ownTransaction);
    DeleteOrphans("Packs", "pack", "Preset_Id", "name != 'User'");
    DeleteOrphans("Types", "type", "Preset_Id", "");
    DeleteOrphans("Sound_designers", "sound_designer", "Preset_Id", "");
    // Characteristics are tied to presets through a link table, so that table is asked and not
    // Preset_Id. Links left over from a removed preset would keep them alive.
    DeleteOrphans("Characteristics", "characteristic_key", "Preset_Characteristics", "");
    if (transaction)
        transaction->Commit();
}

// For Types this gives DELETE FROM Types WHERE key_id NOT IN (SELECT DISTINCT type FROM
// Preset_Id). In SQL a NULL in the inner list makes NOT IN true for no row, so nothing would be
// deleted then. The arguments are pasted in unescaped and must be fixed names or conditions.
std::int32_t PresetBrowserController::DeleteOrphans(const std::string& table, const std::string& column,
                                                    const std::string& sourceTable, const std::string& extraCondition)
{
    std::string sql =
        "DELETE FROM " + table + " WHERE key_id NOT IN (SELECT DISTINCT " + column + " FROM " + sourceTable + ")";
    if (!extraCondition.empty())
        sql += " AND " + extraCondition;
    return mPresetDatabase.GetDatabase().execute(sql);
}

// Frees the lock row first and then writes the counter, whose new time tells polling processes
// that an update has ended. The result is that of the counter's write alone.
std::int32_t PresetBrowserController::ReleaseUpdateLock()
{
    mPresetDatabase.WriteStatus("DBUpdate", "0");
    const std::int32_t result = mPresetDatabase.WriteStatus("UpdateCounter", "0");
    mPresetDatabase.GetDatabase().Checkpoint(false);
    return result;
}
} // namespace Quindel::JuceQuindelLib
