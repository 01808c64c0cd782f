#pragma once

#include "DatabaseFolder.h"

#include "Preset/PresetDataId.h"
#include "PresetBrowser/PresetBrowserController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Quindel::Testing
{
// A controller on a new database file (no update at start) and a folder for
// preset files.
class ControllerFixture : public testing::Test
{
protected:
    ControllerFixture();

    // An existing (empty) preset file under the presets folder; its path.
    std::string PresetFile(const std::string& relative) const;
    // A preset of the instrument "Corrix" with a pack, type and designer.
    static JuceQuindelLib::PresetDataId MakePreset(const std::string& name);
    // Playlist idx with places 0..count-1, every place holding presetKey (made
    // with the command-line program).
    void MakePlaylist(int idx, int count, std::int32_t presetKey) const;
    // One column of the Preset_Id row of the key, as the command-line program reads it.
    std::string Column(std::int32_t key, const std::string& column) const;
    std::string Cli(const std::string& script) const { return mFolder.Cli(script); }

    DatabaseFolder mFolder;
    std::unique_ptr<JuceQuindelLib::PresetBrowserController> mController;
};
} // namespace Quindel::Testing
