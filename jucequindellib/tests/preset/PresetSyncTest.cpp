#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"
#include "Preset/PresetSync.h"

#include <gtest/gtest.h>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;

namespace
{
std::string SavePresetNamed(const TempFolder& folder, const std::string& relative, const std::string& name,
                            const std::string& pack)
{
    PresetData data;
    data.mId.mName = name;
    data.mId.mPack = pack;
    data.mParamValues["Cutoff"] = 0.25f;
    const std::string path = folder / relative;
    EXPECT_TRUE(SavePresetToFile(path, data));
    return path;
}
} // namespace

TEST(PresetSync, RewritesAMovedPresetWithItsNewPlace)
{
    TempFolder folder;
    const std::string path = SavePresetNamed(folder, "P/User/Basses/Pad 3", "Pad", "Leads");

    PresetData loaded;
    ASSERT_TRUE(LoadPresetFromFile(path, loaded, true));
    EXPECT_EQ("Pad 3", loaded.mId.mName);
    EXPECT_EQ("Basses", loaded.mId.mPack);
    EXPECT_FLOAT_EQ(0.25f, loaded.mParamValues.at("Cutoff"));

    PresetData reread;
    ASSERT_TRUE(LoadPresetFromFile(path, reread, false));
    EXPECT_EQ("Pad 3", reread.mId.mName);
    EXPECT_EQ("Basses", reread.mId.mPack);
    EXPECT_EQ(1, std::distance(boost::filesystem::directory_iterator(folder / "P/User/Basses"),
                               boost::filesystem::directory_iterator()));
}

TEST(PresetSync, LeavesAMatchingFileUntouched)
{
    TempFolder folder;
    const std::string path = SavePresetNamed(folder, "P/User/Basses/Pad", "Pad", "Basses");
    const std::string before = ReadFile(path);
    boost::filesystem::last_write_time(path, 1000);

    PresetDataId id;
    ASSERT_TRUE(ReadPresetDataId(path, id));
    EXPECT_EQ(before, ReadFile(path));
    EXPECT_EQ(1000, boost::filesystem::last_write_time(path));
}

TEST(PresetSync, PassesReadErrorsToTheCaller)
{
    TempFolder folder;
    Quindel::Testing::WriteFile(folder / "P/User/Basses/Pad", "broken");
    PresetDataId id;
    EXPECT_ANY_THROW(SyncPresetIdWithPath(folder / "P/User/Basses/Pad", id));
    EXPECT_EQ("broken", ReadFile(folder / "P/User/Basses/Pad"));
}
