#pragma once

#include "Preset/PresetDataId.h"
#include "PresetBrowser/PresetBrowserController.h"
#include "TestSupport/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Quindel::Testing
{
// A presets root "<root>/preset" holding the database "presets.db" and the
// instrument folders, the system's SQLite as "<root>/Shared/sqlite.dll" and
// the resources folder "<root>/res/" (the playlists file goes to its "User"
// folder). Statements, presets, timings and the playlists' lines are logged.
class PresetTree
{
public:
    PresetTree();

    std::string PresetsRoot() const { return mRoot / "preset"; }
    std::string DatabasePath() const { return mRoot / "preset/presets.db"; }
    std::string ResourcesFolder() const { return mRoot / "res"; }
    std::string PlaylistFile() const { return mRoot / "res/User/plugin.playlist.xml"; }

    // Writes a preset of the instrument with PresetData::Save under its
    // product folder ("User" or "Factory", the pack, the name); its path.
    std::string WritePreset(std::int32_t instrumentId, const std::string& pack, const std::string& name,
                            bool factory = false, const std::string& soundDesigner = "Ana") const;
    static JuceQuindelLib::PresetDataId MakeId(std::int32_t instrumentId, const std::string& pack,
                                               const std::string& name, bool factory, const std::string& soundDesigner);

    // A controller of the instrument "Corrix" (and "Varn") on the database,
    // standard output swallowed.
    std::unique_ptr<JuceQuindelLib::PresetBrowserController> MakeController(bool checkForUpdate, bool background) const;

    // The sqlite3 command-line program's output for a script on the database.
    std::string Cli(const std::string& script) const;
    // The Status row as "value|timestamp".
    std::string StatusRow(const std::string& name) const;
    // Writes a Status row with a time stamp relative to now.
    void WriteStatus(const std::string& name, const std::string& value, std::int64_t secondsAgo) const;

    TempFolder mRoot;
};

// Whole seconds since 1970.
std::int64_t Now();
} // namespace Quindel::Testing
