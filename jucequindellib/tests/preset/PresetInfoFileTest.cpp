/*
 * Checks the small ".info" file that keeps a preset's favourite flag apart from the preset itself.
 * Its path is derived from the preset's path, so saving and loading take the preset path and not
 * the ".info" path. When such a file exists its flag overrides the one stored in the preset;
 * without it the stored flag stands.
 */
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TempFolder.h"

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::ReadFile;
using Quindel::Testing::TempFolder;

TEST(PresetInfoFile, LivesInTheParallelFactoryEditTree)
{
    // "FactoryEdit" goes in just before the "P" folder, and ".info" is appended without replacing
    // an extension, so "Lead.x" becomes "Lead.x.info". A path without "P", or with ".." below it,
    // throws.
    EXPECT_EQ("/Data/FactoryEdit/P/Factory/Bass/Deep Sub.info", GetPresetInfoFilePath("/Data/P/Factory/Bass/Deep Sub"));
    EXPECT_EQ("FactoryEdit/P/User/Bass/Lead.x.info", GetPresetInfoFilePath("P/User/Bass/Lead.x"));
    EXPECT_THROW(GetPresetInfoFilePath("User/Bass/Lead"), std::invalid_argument);
    EXPECT_THROW(GetPresetInfoFilePath("/Data/P/../Bass/Lead"), std::invalid_argument);
}

TEST(PresetInfoFile, HoldsOnlyTheFavouriteFlag)
{
    TempFolder folder;
    const std::string presetPath = folder / "Data/P/Factory/Bass/Deep Sub";
    PresetDataId id;
    id.mIsFavourite = true;
    // Neither the preset file nor the target folders exist yet, so saving the flag has to create
    // the folders itself.
    ASSERT_TRUE(SavePresetInfoFile(presetPath, id));
    // 22 is the length of the signature text, 10 the archive version, "0 3" the class header and
    // the last 1 the flag.
    EXPECT_EQ("22 serialization::archive 10 0 3 1\n",
              ReadFile(folder / "Data/FactoryEdit/P/Factory/Bass/Deep Sub.info"));

    PresetDataId loaded;
    ASSERT_TRUE(LoadPresetInfoFile(presetPath, loaded));
    EXPECT_TRUE(loaded.mIsFavourite);
}

// A write cut short (here by a file-size limit in a child process) answers
// false, logs and leaves the old flag's file whole, with nothing beside it.
TEST(PresetInfoFile, AnInterruptedWriteKeepsTheOldFile)
{
    TempFolder folder;
    const std::string presetPath = folder / "Data/P/Factory/Bass/Deep Sub";
    const std::string infoPath = folder / "Data/FactoryEdit/P/Factory/Bass/Deep Sub.info";
    PresetDataId id;
    ASSERT_TRUE(SavePresetInfoFile(presetPath, id));
    const std::string before = ReadFile(infoPath);
    // The size limit holds for the whole process, so it is set in a child to spare the later
    // tests. The full content is 35 bytes, so a limit of 10 stops the write partway.
    const int answer = Quindel::Testing::RunInChildProcess(
        [&]
        {
            const Quindel::Testing::CoutCapture log;
            if (!Quindel::Testing::LimitFileSizes(10))
                return 3;
            PresetDataId favourite;
            favourite.mIsFavourite = true;
            if (SavePresetInfoFile(presetPath, favourite))
                return 1;
            return log.Text().find("Failed to write data to " + infoPath) != std::string::npos ? 0 : 2;
        });
    EXPECT_EQ(answer, 0) << "1 written, 2 not logged, 3 no limit";
    EXPECT_EQ(ReadFile(infoPath), before);
    // One entry means that no partial or temporary file was left beside the old one.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder / "Data/FactoryEdit/P/Factory/Bass"),
                               std::filesystem::directory_iterator()));
}

TEST(PresetInfoFile, MissingInfoLeavesTheStoredFlag)
{
    TempFolder folder;
    PresetData data;
    data.mId.mName = "Deep Sub";
    data.mId.mPack = "Bass";
    data.mId.mIsFactory = true;
    data.mId.mIsFavourite = true;
    ASSERT_TRUE(data.Save(folder / "Data/P"));
    const std::string presetPath = data.mId.GetFilePath(folder / "Data/P");

    PresetDataId id;
    EXPECT_FALSE(LoadPresetInfoFile(presetPath, id));
    PresetData loaded;
    ASSERT_TRUE(LoadPresetFromFile(presetPath, loaded, false));
    EXPECT_TRUE(loaded.mId.mIsFavourite);

    // The preset file still says favourite, so a false here can only come from the ".info" file.
    // Both the full load and the identifier read must apply it.
    PresetDataId notFavourite = data.mId;
    notFavourite.mIsFavourite = false;
    ASSERT_TRUE(SavePresetInfoFile(presetPath, notFavourite));
    ASSERT_TRUE(LoadPresetFromFile(presetPath, loaded, false));
    EXPECT_FALSE(loaded.mId.mIsFavourite);
    ASSERT_TRUE(ReadPresetDataId(presetPath, id));
    EXPECT_FALSE(id.mIsFavourite);
}
