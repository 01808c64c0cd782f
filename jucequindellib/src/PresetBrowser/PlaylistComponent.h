#pragma once

#include "PresetBrowser/Playlist.h"

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
class PresetBrowserController;

// The browser's list of playlists. Its static part keeps the playlists file
// "plugin.playlist.xml" and the database's playlists in step.
class PlaylistComponent
{
public:
    // Reads the playlists file; true only when it was read whole. On false
    // playlists holds what was read before the failure.
    static bool ParseFromFile(std::vector<Playlist>& playlists, bool firstOnly);
    // Writes the controller's playlists to the playlists file; entries under
    // the presets root are written relative to it, empty places not at all.
    static void SaveToFile(PresetBrowserController& controller);
    // Adds or renames each playlist and stores its entries; with relative
    // paths an entry's file must exist under the presets root. True.
    static bool ImportPlaylistsToDatabase(PresetBrowserController& controller, const std::vector<Playlist>& playlists,
                                          bool relativePaths);
    // Deletes the user playlists the file does not hold and empties the
    // places whose preset the file or the file system no longer has.
    static void CleanDatabasePlaylists(PresetBrowserController& controller, const std::vector<Playlist>& playlists);
    // Sets the playlists file's place (the "User" folder beside the resources
    // folder), copying the factory playlists there on first use; the path of
    // the first entry of the first playlist, or empty.
    static std::string GetFirstPlaylistPresetPath();

    // Where the playlists file is; empty until GetFirstPlaylistPresetPath ran.
    static std::string sPlaylistConfFile;
    // The presets root folder the entries are relative to.
    static std::string sPresetsRootFolder;
};
} // namespace Quindel::JuceQuindelLib
