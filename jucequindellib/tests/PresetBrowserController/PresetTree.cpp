/*
 * Sets up a temporary presets folder and opens browser controllers on the database inside it.
 * Presets are written as files on disk; their database rows come later, when a controller runs its
 * update. The command-line calls work on the same database from outside the controller, so a test
 * can prepare or check rows without going through the code it tests.
 */
#include "PresetTree.h"

#include "DatabaseFolder.h"
#include "SqliteCli.h"

#include "Preset/IPresetManager.h"
#include "Preset/PresetData.h"
#include "Preset/PresetProducts.h"
#include "TestSupport/CoutCapture.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Quindel::Testing
{
PresetTree::PresetTree()
{
    SetLogThresholds(mRoot, "database notice\npreset notice\ntiming notice\ngui notice\n");
    LinkSystemSqlite(mRoot / "Shared/sqlite.dll");
    SetResourcesFolder(mRoot.Folder("res"));
    mRoot.Folder("preset");
    // The presets root is the preset manager's: beside the resources folder
    // as long as ProgramData has none.
    EXPECT_EQ(PresetsRoot(), JuceQuindelLib::IPresetManager::GetPresetsRootFolder())
        << "a presets folder under ProgramData hides the test's own";
}

JuceQuindelLib::PresetDataId PresetTree::MakeId(std::int32_t instrumentId, const std::string& pack,
                                                const std::string& name, bool factory, const std::string& soundDesigner)
{
    JuceQuindelLib::PresetDataId id;
    id.mName = name;
    id.mPack = pack;
    id.mInstrumentId = instrumentId;
    id.mSoundDesigner = soundDesigner;
    id.mType = "Lead";
    id.mCharacteristics = {"Dark", "Glassy"};
    id.mIsFactory = factory;
    id.mComment = "made by the test";
    return id;
}

std::string PresetTree::WritePreset(std::int32_t instrumentId, const std::string& pack, const std::string& name,
                                    bool factory, const std::string& soundDesigner) const
{
    JuceQuindelLib::PresetData data;
    data.mId = MakeId(instrumentId, pack, name, factory, soundDesigner);
    data.mParamValues["Volume"] = 0.5f;
    // Save and GetFilePath must get the same root, or the returned path would not lead to the
    // saved file.
    const std::string instrumentRoot = PresetsRoot() + "/" + JuceQuindelLib::GetProductFolderName(instrumentId);
    EXPECT_TRUE(data.Save(instrumentRoot)) << name;
    return data.mId.GetFilePath(instrumentRoot);
}

std::unique_ptr<JuceQuindelLib::PresetBrowserController> PresetTree::MakeController(bool checkForUpdate,
                                                                                    bool background) const
{
    CoutCapture out;
    return std::make_unique<JuceQuindelLib::PresetBrowserController>(
        DatabasePath(), std::vector<std::string>{"Corrix", "Varn"}, "Corrix", checkForUpdate, background);
}

std::string PresetTree::Cli(const std::string& script) const
{
    return RunSqliteCli(DatabasePath(), script);
}

std::string PresetTree::StatusRow(const std::string& name) const
{
    // The text comes back as sqlite3 prints it: a found row ends in a newline, a missing row gives
    // an empty string. The name goes into the SQL unescaped, so it must not hold a quote.
    return Cli("SELECT value || '|' || timestamp FROM Status WHERE name = '" + name + "';");
}

void PresetTree::WriteStatus(const std::string& name, const std::string& value, std::int64_t secondsAgo) const
{
    // The stamp is counted back from now: at 1000, secondsAgo 60 gives 940 and -60 gives 1060, a
    // stamp in the future.
    Cli("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES ('" + name + "', '" + value + "', '" +
        std::to_string(Now() - secondsAgo) + "');");
}

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace Quindel::Testing
