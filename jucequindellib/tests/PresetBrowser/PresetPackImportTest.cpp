#include "ControllerFixture.h"

#include "DeclarativeUI/Parameters/BasicParametersDescriptors.h"
#include "Ground/FileSyncBatch.h"
#include "Preset/BasicPresetManager.h"
#include "Preset/PresetArchive.h"
#include "Preset/PresetPacks.h"
#include "Zip/ZipFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
// A manager with a real controller; its presets folder is the database's
// folder, so that what it saves is what the controller indexes.
class PackImport : public ControllerFixture
{
protected:
    PackImport()
    {
        CSingleton<BasicParametersDescriptors>::Kill();
        mManager.SetPresetsFolder(mFolder.mRoot / "db");
        mManager.SetPresetBrowserController(std::move(mController));
    }
    ~PackImport() override { CSingleton<BasicParametersDescriptors>::Kill(); }

    static PresetData Make(const std::string& pack, const std::string& name)
    {
        PresetData preset;
        preset.mId = MakePreset(name);
        preset.mId.mPack = pack;
        preset.mParamValues = {{"PROG1_Cutoff", 0.5f}};
        return preset;
    }

    // A pack made by hand: each entry name with the preset it holds.
    void WritePack(const std::vector<std::pair<std::string, PresetData>>& entries) const
    {
        zip::ZipFile archive;
        for (const auto& [name, preset] : entries)
        {
            std::ostringstream text;
            WritePresetArchive(text, preset);
            std::istringstream stream(text.str());
            ASSERT_TRUE(archive.AddFile(name, stream)) << name;
        }
        std::ofstream output(mPack, std::ios::binary | std::ios::trunc);
        zip::ZipFile::Save(output, archive);
    }

    // The names of the imported presets as saved, each as pack "/" name.
    std::vector<std::string> Import()
    {
        std::vector<std::string> places;
        for (const PresetData& preset : mManager.ImportPresets(mPack))
        {
            EXPECT_FALSE(preset.mId.mIsFactory);
            places.push_back(preset.mId.mPack + "/" + preset.mId.mName);
        }
        return places;
    }

    std::string Indexed(const std::string& pack, const std::string& name) const
    {
        return Cli("SELECT pi.name, p.factory FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack "
                   "WHERE p.name = '" +
                   pack + "' AND pi.name = '" + name + "';");
    }

    BasicPresetManager mManager;
    const std::string mPack = mFolder.mRoot / "pack.zip";
};
} // namespace

// The saved file is indexed at once, as a user preset under "User".
TEST_F(PackImport, SavePresetIndexesTheStoredFile)
{
    PresetData factory = Make("Basics", "Lead");
    factory.mId.mIsFactory = true;
    ASSERT_TRUE(mManager.SavePreset(factory, 0));
    const std::string path = mFolder.mRoot / "db/Corrix V3/User/Basics/Lead";
    EXPECT_EQ(Cli("SELECT name, file_path FROM Preset_Id;"), "Lead|" + path + "\n");
    EXPECT_EQ(Indexed("Basics", "Lead"), "Lead|0\n");
}

// A pack whose presets are known already moves to a new pack: the stripped
// name when it is free, else numbered from the name as it came.
TEST_F(PackImport, AKnownPackIsRenamed)
{
    for (const char* name : {"Sub", "Low"})
        ASSERT_TRUE(mManager.SavePreset(Make("Bass_3", name), 0));
    WritePack({{"Bass_3/Sub", Make("Bass_3", "Sub")}, {"Bass_3/Low", Make("Bass_3", "Low")}});

    EXPECT_EQ(Import(), (std::vector<std::string>{"Bass/Low", "Bass/Sub"}));
    EXPECT_EQ(Import(), (std::vector<std::string>{"Bass_3_1/Low", "Bass_3_1/Sub"}));
    EXPECT_EQ(Import(), (std::vector<std::string>{"Bass_3_2/Low", "Bass_3_2/Sub"}));
    for (const char* pack : {"Bass", "Bass_3_1", "Bass_3_2"})
        EXPECT_EQ(Indexed(pack, "Sub"), "Sub|0\n") << pack;
}

// Presets the new pack already holds are numbered the same way, against
// every stored name; a pack nobody knows keeps its name.
TEST_F(PackImport, KnownPresetsAreRenamed)
{
    ASSERT_TRUE(mManager.SavePreset(Make("Other", "Lead"), 0));
    WritePack({{"1", Make("Fresh", "Lead_7")},
               {"2", Make("Fresh", "Lead_7")},
               {"3", Make("Fresh", "Lead_7")},
               {"4", Make("Fresh", "Pad")}});
    EXPECT_EQ(Import(), (std::vector<std::string>{"Fresh/Lead_7", "Fresh/Lead_7_1", "Fresh/Lead_7_2", "Fresh/Pad"}));
    EXPECT_EQ(Indexed("Fresh", "Lead_7_2"), "Lead_7_2|0\n");
}

TEST_F(PackImport, MakeUniqueNamesAskTheBrowser)
{
    ASSERT_TRUE(mManager.SavePreset(Make("Pads", "Warm"), 0));
    EXPECT_EQ(mManager.MakeUniquePackName("Pads_4"), "Pads_4_1");
    EXPECT_EQ(mManager.MakeUniquePackName("Keys_4"), "Keys");
    EXPECT_EQ(mManager.MakeUniquePresetName("Warm"), "Warm_1");
    EXPECT_EQ(mManager.MakeUniquePresetName("Warm_x"), "Warm_x");
    mManager.DeletePresetBrowserController();
    EXPECT_EQ(mManager.MakeUniquePackName("Pads_4"), "Pads");
}

// The imported files are new and synced together once all are written: the
// index names none of them before that sync, then all of them.
TEST_F(PackImport, IndexesTheImportedPresetsOnlyOnceSynced)
{
    WritePack({{"Pads/Warm", Make("Pads", "Warm")}, {"Pads/Cold", Make("Pads", "Cold")}});
    std::vector<std::string> rowsAtTheSync;
    const Ground::ScopedSyncCalls recording{{[](int) { return true; },
                                             [this, &rowsAtTheSync](int)
                                             {
                                                 rowsAtTheSync.push_back(Cli("SELECT COUNT(*) FROM Preset_Id;"));
                                                 return true;
                                             }}};
    EXPECT_EQ(Import(), (std::vector<std::string>{"Pads/Cold", "Pads/Warm"}));
    EXPECT_EQ(rowsAtTheSync, std::vector<std::string>{"0\n"});
    EXPECT_EQ(Indexed("Pads", "Warm"), "Warm|0\n");
    EXPECT_EQ(Indexed("Pads", "Cold"), "Cold|0\n");
}

// Files that a failed sync may still lose are not indexed; they stay for the
// next complete update to find.
TEST_F(PackImport, AFailedSyncIndexesNothing)
{
    WritePack({{"Pads/Warm", Make("Pads", "Warm")}});
    const Ground::ScopedSyncCalls failing{{[](int) { return true; }, [](int) { return false; }}};
    EXPECT_EQ(Import(), std::vector<std::string>{"Pads/Warm"});
    EXPECT_EQ(Cli("SELECT COUNT(*) FROM Preset_Id;"), "0\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(mFolder.mRoot / "db/Corrix V3/User/Pads/Warm"));
}
