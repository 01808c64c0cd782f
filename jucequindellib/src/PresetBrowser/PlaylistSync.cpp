/*
 * Brings the database's playlists in line with a list read from the playlists file, working
 * through the controller. Importing adds or renames what the list holds, and cleaning takes out
 * what it lacks. Playlists and places are matched by their idx, never by name. Presets that cannot
 * be opened are passed over by an import with relative paths and taken out by cleaning, each with
 * a log line.
 */
#include "PresetBrowser/PlaylistComponent.h"

#include "Preset/PresetLog.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Quindel::JuceQuindelLib
{
namespace
{
bool CanBeRead(const std::string& path)
{
    return std::ifstream(path, std::ios::binary).is_open();
}

// The first match wins when an idx occurs twice. The pointer goes into the vector and is valid
// only while that vector is unchanged.
const Playlist* FindByIdx(const std::vector<Playlist>& playlists, std::int32_t idx)
{
    const auto found = std::find_if(playlists.begin(), playlists.end(),
                                    [idx](const Playlist& playlist) { return playlist.mIdx == idx; });
    return found != playlists.end() ? &*found : nullptr;
}

// An entry's path from the file, relative to the presets root and staying
// below it once normalised; empty for any other.
std::filesystem::path BelowRoot(const std::string& path)
{
    // Normalising first makes the look at the first component enough: "Bass/../Lead/a" becomes
    // "Lead/a" and passes, while "Bass/../../a" becomes "../a" and is refused. The work is purely
    // on the text, so links in the file system are not followed.
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (path.empty() || normal.is_absolute() || normal.has_root_name() || normal.has_root_directory() ||
        normal.empty() || *normal.begin() == "..")
        return {};
    return normal;
}

bool HasItemAt(const Playlist& playlist, std::int32_t idx)
{
    return std::any_of(playlist.mItems.begin(), playlist.mItems.end(),
                       [idx](const PlaylistItem& item) { return item.mIdx == idx; });
}
} // namespace

bool PlaylistComponent::ImportPlaylistsToDatabase(PresetBrowserController& controller,
                                                  const std::vector<Playlist>& playlists, bool relativePaths)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(sPresetsRootFolder, error);
    const std::string root = error ? sPresetsRootFolder : absolute.string();
    for (const Playlist& playlist : playlists)
    {
        // Done before the entries, so a playlist without usable entries still gets its row and
        // name.
        controller.AddOrRenamePlaylist(playlist.mName, playlist.mIdx, playlist.mFactory);
        for (const PlaylistItem& item : playlist.mItems)
        {
            std::string path = item.mPath;
            if (relativePaths)
            {
                const std::filesystem::path below = BelowRoot(item.mPath);
                if (below.empty())
                {
                    LogPreset(CLog::kError, "[Playlist] Preset ", item.mPath, " of playlist ", playlist.mName,
                              " is not below the presets root: skipped");
                    // Only this entry is dropped; its place is not touched and the remaining
                    // entries are still stored.
                    continue;
                }
                path = root + "/" + below.string();
                if (!CanBeRead(path))
                {
                    LogPreset(CLog::kError, "[Playlist] Preset ", path, " not found on filesystem for playlist ",
                              playlist.mName);
                    continue;
                }
            }
            // With relative paths the database receives the full path, which
            // CleanDatabasePlaylists later opens directly. Without them the path is stored
            // unchecked, just as given.
            controller.SetPlaylistEntry(path, playlist.mIdx, item.mIdx);
        }
    }
    return true;
}

void PlaylistComponent::CleanDatabasePlaylists(PresetBrowserController& controller,
                                               const std::vector<Playlist>& playlists)
{
    for (const PlaylistInfo& info : controller.GetPlaylists())
    {
        if (info.mFactory)
            break;
        const Playlist* onFile = FindByIdx(playlists, info.mIdx);
        if (onFile == nullptr)
        {
            LogPreset(CLog::kError, "[Playlist Cleaning] Playlist ", info.mName, " [idx:", info.mIdx,
                      "] on db not found on file : Delete");
            controller.DeletePlaylist(info.mIdx);
            // There is no file playlist to compare places with, and the entries need no clean-up
            // of their own.
            continue;
        }
        for (const NumberedText& entry : controller.GetPlaylistPresets(info.mIdx))
        {
            if (entry.mText.empty())
                continue;
            // Compares the place's number only, not the path the file gives for it. A filled place
            // stays when the file has an item at that idx and the database's own path can be
            // opened.
            const bool inFile = HasItemAt(*onFile, entry.mIdx);
            if (inFile && CanBeRead(entry.mText))
                continue;
            LogPreset(CLog::kError, "[Playlist Cleaning] Preset ", entry.mText, " [playlist idx:", info.mIdx,
                      inFile ? "] on db not found filesystem : Delete" : "] on db not found on file : Delete");
            controller.RemovePresetFromPlaylist(entry.mText, info.mIdx);
        }
    }
}
} // namespace Quindel::JuceQuindelLib
