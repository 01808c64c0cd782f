/*
 * Sets up a preset browser controller on a fresh database folder and gives tests helpers that
 * create preset files, preset data and playlists. Playlists and column reads go through the
 * command-line program, so they do not depend on the controller under test.
 */
#include "ControllerFixture.h"

#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"

namespace Quindel::Testing
{
ControllerFixture::ControllerFixture()
{
    // Lives only for this constructor, so the output of the tests themselves is not captured.
    CoutCapture out;
    mController = std::make_unique<JuceQuindelLib::PresetBrowserController>(
        mFolder.DatabasePath(), std::vector<std::string>{"Corrix"}, "Corrix", false, false);
}

std::string ControllerFixture::PresetFile(const std::string& relative) const
{
    const std::string path = mFolder.mRoot / ("db/Corrix V3/" + relative);
    WriteFile(path, "preset");
    return path;
}

JuceQuindelLib::PresetDataId ControllerFixture::MakePreset(const std::string& name)
{
    JuceQuindelLib::PresetDataId id;
    id.mName = name;
    id.mPack = "Basics";
    id.mInstrumentId = 7;
    id.mSoundDesigner = "Ana";
    id.mType = "Lead";
    id.mComment = "bright";
    id.mCharacteristics = {"Dark", "Soft"};
    id.mMode = 0;
    return id;
}

void ControllerFixture::MakePlaylist(int idx, int count, std::int32_t presetKey) const
{
    // The recursive query counts from 0 to count - 1, so a count of 3 gives places 0, 1 and 2. Its
    // first row is unconditional, so count must be at least 1. The playlist's key is looked up by
    // idx, which must therefore be unique.
    Cli("INSERT INTO Playlists (name, idx) VALUES ('list " + std::to_string(idx) + "', " + std::to_string(idx) +
        "); WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count - 1) +
        ") INSERT INTO Preset_Playlists (preset_key, playlist_key, idx) SELECT " + std::to_string(presetKey) +
        ", (SELECT key_id FROM Playlists WHERE idx = " + std::to_string(idx) + "), i FROM n;");
}

std::string ControllerFixture::Column(std::int32_t key, const std::string& column) const
{
    return Cli("SELECT " + column + " FROM Preset_Id WHERE key_id = " + std::to_string(key) + ";");
}
} // namespace Quindel::Testing
