/*
 * Checks where the presets root folder is found: an existing Quindel/Presets under ProgramData
 * wins, otherwise a preset folder beside the resources folder is created. The fixture points both
 * places into one temporary folder, through an environment override and a new Resources singleton,
 * and captures the log. Both are set up before a test asks for the folder.
 */
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TempFolder.h"

#include "Preset/IPresetManager.h"
#include "Resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::LogCapture;
using Quindel::Testing::ScopedEnvironment;
using Quindel::Testing::TempFolder;

namespace
{
// A fresh Resources that reads ProgramData from the temporary folder and
// keeps its resources folder there too.
class PresetsRootFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Testing::SetLogThresholds(mTemp, "description info\n");
        // Dropping the singleton first makes GetInstance build a new one, so no folder set by an
        // earlier test remains.
        CSingleton<Resources>::Kill();
        CSingleton<Resources>::GetInstance()->SetResourcesFolder(mTemp.Folder("product/resources") + "/");
    }
    void TearDown() override { CSingleton<Resources>::Kill(); }

    std::size_t LocatedLines(const std::string& folder) const
    {
        return mLog.Matching({"| description", "| info", "[CONF] Presets located on " + folder}).size();
    }

    // The order matters: the folder string and the override are initialised from the members above
    // them, and all are undone in reverse.
    TempFolder mTemp;
    std::string mProgramData = mTemp.Folder("programdata");
    ScopedEnvironment mProgramDataOverride{"QUINDEL_FOLDER_PROGRAMDATA", mProgramData};
    LogCapture mLog;
};
} // namespace

TEST_F(PresetsRootFolderTest, TakesTheProgramDataFolderWhenItExists)
{
    const std::string shared = mTemp.Folder("programdata/Quindel/Presets");
    EXPECT_EQ(shared, IPresetManager::GetPresetsRootFolder());
    EXPECT_EQ(1u, LocatedLines(shared));
    EXPECT_FALSE(std::filesystem::exists(mTemp / "product/preset"));
}

TEST_F(PresetsRootFolderTest, CreatesTheFallbackBesideTheResourcesFolderOnce)
{
    // The resources folder is product/resources, so its sibling is product/preset.
    const std::string fallback = mTemp / "product/preset";
    EXPECT_EQ(fallback, IPresetManager::GetPresetsRootFolder());
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
    EXPECT_FALSE(std::filesystem::exists(mTemp / "programdata/Quindel"));

    // A file left in it shows that the second call finds the folder and
    // does not build it anew.
    const std::string marker = fallback + "/kept";
    std::filesystem::create_directory(marker);
    EXPECT_EQ(fallback, IPresetManager::GetPresetsRootFolder());
    EXPECT_TRUE(std::filesystem::exists(marker));
    // Each of the two calls logs the location, so the count is 2 although the folder is created
    // once.
    EXPECT_EQ(2u, LocatedLines(fallback));
}

TEST_F(PresetsRootFolderTest, AFallbackThatCannotBeCreatedThrowsAndLogsNothing)
{
    // A file where the resources folder's parent should be blocks the creation.
    CSingleton<Resources>::GetInstance()->SetResourcesFolder(mTemp / "blocked/resources/");
    {
        std::ofstream(mTemp / "blocked");
    }
    EXPECT_THROW(IPresetManager::GetPresetsRootFolder(), std::filesystem::filesystem_error);
    EXPECT_TRUE(mLog.Matching({"[CONF] Presets located on "}).empty());
}
