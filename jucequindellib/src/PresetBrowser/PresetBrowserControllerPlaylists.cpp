/*
 * Edits and reads the playlists kept in the Playlists and Preset_Playlists tables, within the
 * current instrument wherever a playlist is named by its idx. A playlist owns numbered places, and
 * a place whose preset_key is -1 is empty. Apart from MovePlaylist, which goes by name, the
 * editing methods first turn the idx into a row key with FindPlaylistKey and then change the rows
 * under that key. They end in SavePlaylistsIfIdle, which copies the tables to the playlists file
 * unless an index update is still at work. The reading methods collect rows in idx order through
 * the two row callbacks.
 */
#include "PresetBrowser/PresetBrowserController.h"

#include "Preset/PresetProducts.h"
#include "PresetBrowser/DatabaseTransaction.h"
#include "PresetBrowser/PlaylistComponent.h"
#include "PresetBrowser/PresetPath.h"
#include "PresetBrowser/SqlText.h"

#include <cstdlib>

namespace Quindel::JuceQuindelLib
{
namespace
{
// The id is cast to unsigned first, so that std::to_string writes it as a plain decimal number.
std::string CurrentInstrumentText()
{
    return std::to_string(static_cast<unsigned>(GetCurrentInstrumentId()));
}

// The path is pasted between the quotes as it is, so the caller must have doubled its quotes with
// EscapeSqlQuotes.
std::string PresetKeyQuery(const std::string& escapedPath)
{
    return "SELECT key_id FROM Preset_Id WHERE file_path = '" + escapedPath + "'";
}

// Rows of (idx, name, factory).
int ReadPlaylistInfo(void* context, int columnCount, char** values, char**)
{
    // Returning 0 lets the query go on with the next row, so a row of another shape is passed over
    // and not treated as a failure.
    if (columnCount != 3)
        return 0;
    PlaylistInfo info;
    // A NULL column is read as an empty text, which std::atoi turns into 0. A NULL idx therefore
    // becomes 0, and further down a NULL factory becomes false.
    info.mIdx = std::atoi(values[0] != nullptr ? values[0] : "");
    info.mName = values[1] != nullptr ? values[1] : "";
    info.mFactory = std::atoi(values[2] != nullptr ? values[2] : "") > 0;
    static_cast<std::vector<PlaylistInfo>*>(context)->push_back(info);
    return 0;
}

// Rows of (idx, text) with the idx in the given column.
template <int IdxColumn>
int ReadNumberedText(void* context, int columnCount, char** values, char**)
{
    if (columnCount != 2)
        return 0;
    const char* idx = values[IdxColumn];
    // With two columns, 1 - IdxColumn is the other one: 0 gives 1 and 1 gives 0. The template
    // argument must be one of these two.
    const char* text = values[1 - IdxColumn];
    static_cast<std::vector<NumberedText>*>(context)->push_back(
        {std::atoi(idx != nullptr ? idx : ""), text != nullptr ? text : ""});
    return 0;
}
} // namespace

// Callers take an empty key to mean that the current instrument has no playlist with this idx. The
// idx alone is not enough to find a row, because the query also matches the instrument.
std::string PresetBrowserController::FindPlaylistKey(std::int32_t idx)
{
    std::string key;
    mPresetDatabase.GetDatabase().QueryString("SELECT key_id FROM Playlists WHERE idx = " + std::to_string(idx) +
                                                  " AND instrument_id = " + CurrentInstrumentText(),
                                              key);
    return key;
}

// An idx already in use means a rename, which leaves the stored factory flag and the places alone.
// A free idx gets a new row together with its full set of empty places. An empty name or a
// negative idx changes nothing and saves nothing.
void PresetBrowserController::AddOrRenamePlaylist(const std::string& name, std::int32_t idx, bool factory)
{
    if (name.empty() || idx < 0)
        return;
    Database& database = mPresetDatabase.GetDatabase();
    {
        // The lock is held from the lookup to the last write, so that the key found still stands
        // for the same playlist when it is used. The block ends before the save, which runs
        // without this lock.
        const auto lock = database.Lock();
        const std::string key = FindPlaylistKey(idx);
        if (!key.empty())
        {
            database.execute("UPDATE Playlists SET name = '" + EscapeSqlQuotes(name) + "' WHERE key_id = " + key);
        }
        else
        {
            database.execute("INSERT INTO Playlists (name, idx, instrument_id, factory) VALUES ('" +
                             EscapeSqlQuotes(name) + "', " + std::to_string(idx) + ", " + CurrentInstrumentText() +
                             "," + (factory ? "1" : "0") + ")");
            // The database chooses the key of the new row, so it is read back by idx before the
            // places can refer to it.
            const std::string newKey = FindPlaylistKey(idx);
            if (IsDecimalKey(newKey))
            {
                std::vector<std::string> places;
                places.reserve(kPlaylistPlaces);
                // Each turn adds one value group, so key 7 gives (-1, 7, 0), (-1, 7, 1) and so on.
                // Joined by commas they go in with a single INSERT instead of one statement per
                // place.
                for (std::int32_t place = 0; place < kPlaylistPlaces; ++place)
                    places.push_back("(-1, " + newKey + ", " + std::to_string(place) + ")");
                database.execute("INSERT INTO Preset_Playlists (preset_key, playlist_key, idx) VALUES " +
                                 JoinTexts(places, ","));
            }
        }
    }
    SavePlaylistsIfIdle();
}

// Puts a preset on one place of a playlist. A path that the index does not know empties a place
// that exists and creates none where it is missing. An unknown playlist leaves the tables as they
// are.
void PresetBrowserController::SetPlaylistEntry(const std::string& filePath, std::int32_t playlistIdx,
                                               std::int32_t entryIdx)
{
    Database& database = mPresetDatabase.GetDatabase();
    {
        const auto lock = database.Lock();
        // The path is normalised before its quotes are doubled, because the index stores
        // normalised paths and the comparison is on the exact text.
        const std::string path = EscapeSqlQuotes(NormalizePresetPath(filePath));
        const std::string playlistKey = FindPlaylistKey(playlistIdx);
        std::string presetKey;
        database.QueryString(PresetKeyQuery(path), presetKey);
        // The key goes into the SQL without quotes, so it must be digits only. The test also stops
        // here when the playlist was not found and the key is empty.
        if (IsDecimalKey(playlistKey))
        {
            std::string entryKey;
            database.QueryString("SELECT key_id FROM Preset_Playlists WHERE idx = " + std::to_string(entryIdx) +
                                     " AND playlist_key = " + playlistKey,
                                 entryKey);
            if (!entryKey.empty())
                database.execute("UPDATE Preset_Playlists SET preset_key = " +
                                 (presetKey.empty() ? std::string("-1") : presetKey) + " WHERE key_id = " + entryKey);
            else if (!presetKey.empty())
                database.execute("INSERT OR IGNORE INTO Preset_Playlists (preset_key, playlist_key, idx) VALUES (" +
                                 presetKey + ", " + playlistKey + ", " + std::to_string(entryIdx) + ")");
        }
    }
    SavePlaylistsIfIdle();
}

// Removes a playlist and its places. The presets themselves stay in the index, and an unknown idx
// deletes nothing.
void PresetBrowserController::DeletePlaylist(std::int32_t idx)
{
    Database& database = mPresetDatabase.GetDatabase();
    {
        const auto lock = database.Lock();
        const std::string key = FindPlaylistKey(idx);
        if (IsDecimalKey(key))
        {
            // Both deletes share one transaction, so that no reader finds a playlist stripped of
            // its places or places whose playlist is gone.
            DatabaseTransaction transaction(database);
            database.execute("DELETE FROM Preset_Playlists WHERE playlist_key = " + key);
            database.execute("DELETE FROM Playlists WHERE key_id = " + key);
            transaction.Commit();
        }
    }
    SavePlaylistsIfIdle();
}

// The preset's places are emptied with -1 and not deleted, so the playlist keeps its numbering. If
// the preset stands on several places of this playlist, all of them are emptied.
void PresetBrowserController::RemovePresetFromPlaylist(const std::string& filePath, std::int32_t playlistIdx)
{
    Database& database = mPresetDatabase.GetDatabase();
    {
        const auto lock = database.Lock();
        const std::string playlistKey = FindPlaylistKey(playlistIdx);
        std::string presetKey;
        database.QueryString(PresetKeyQuery(EscapeSqlQuotes(filePath)), presetKey);
        if (IsDecimalKey(playlistKey) && IsDecimalKey(presetKey))
            database.execute("UPDATE Preset_Playlists SET preset_key = -1 WHERE preset_key = " + presetKey +
                             " AND playlist_key = " + playlistKey);
    }
    SavePlaylistsIfIdle();
}

// The row is found by name within the current instrument, so the old index is not needed. The idx
// of playlists with other names is not shifted to make room.
void PresetBrowserController::MovePlaylist(const std::string& name, std::int32_t, std::int32_t newIdx)
{
    mPresetDatabase.GetDatabase().execute("UPDATE Playlists SET idx = " + std::to_string(newIdx) + " WHERE name = '" +
                                          EscapeSqlQuotes(name) + "' AND instrument_id = " + CurrentInstrumentText());
    SavePlaylistsIfIdle();
}

std::vector<PlaylistInfo> PresetBrowserController::GetPlaylists()
{
    std::vector<PlaylistInfo> playlists;
    mPresetDatabase.GetDatabase().execute("SELECT idx, name, factory FROM Playlists WHERE instrument_id = " +
                                              CurrentInstrumentText() + " ORDER BY idx ASC",
                                          ReadPlaylistInfo, &playlists);
    return playlists;
}

// A preset can stand on several places of one playlist, and DISTINCT then reports that playlist
// once. The name comes first and the idx second, hence ReadNumberedText<1>. An empty path gives an
// empty list without a query.
std::vector<NumberedText> PresetBrowserController::GetPlaylistsOfPreset(const std::string& filePath)
{
    std::vector<NumberedText> playlists;
    if (filePath.empty())
        return playlists;
    mPresetDatabase.GetDatabase().execute(
        "SELECT DISTINCT(p.name), p.idx FROM Playlists p INNER JOIN Preset_Playlists pp ON pp.playlist_key = "
        "p.key_id INNER JOIN Preset_id pi ON pi.key_id = pp.preset_key WHERE pi.file_path = '" +
            EscapeSqlQuotes(filePath) + "' ORDER BY p.idx ASC",
        ReadNumberedText<1>, &playlists);
    return playlists;
}

// The outer join keeps the empty places: their key -1 finds no preset, the path comes back NULL
// and the callback turns it into an empty text. An inner join would drop them and close the gaps
// in the list.
std::vector<NumberedText> PresetBrowserController::GetPlaylistPresets(std::int32_t idx)
{
    std::vector<NumberedText> entries;
    entries.reserve(kPlaylistPlaces);
    mPresetDatabase.GetDatabase().execute(
        "SELECT pp.idx, pi.file_path FROM Preset_Playlists pp INNER JOIN Playlists pl ON pl.key_id =  "
        "pp.playlist_key LEFT OUTER JOIN Preset_id pi ON pi.key_id = pp.preset_key WHERE instrument_id = " +
            CurrentInstrumentText() + " AND pl.idx = " + std::to_string(idx) + " ORDER BY pp.idx ASC",
        ReadNumberedText<0>, &entries);
    return entries;
}

// While the index update runs, the tables may hold only part of what the file holds, and saving
// then would replace the fuller file. mPlaylistsComplete stays false after an update that was
// stopped early, so such a remainder is not saved either.
void PresetBrowserController::SavePlaylistsIfIdle()
{
    if (IsUpdateFinished() && mPlaylistsComplete)
        PlaylistComponent::SaveToFile(*this);
}
} // namespace Quindel::JuceQuindelLib
