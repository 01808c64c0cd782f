/*
 * Checks a preset record's path and one-line text, its equality, and how it is saved and deleted.
 * MakePreset supplies the small record for the last three, while the path and text tests fill an
 * identifier by hand. The save and delete tests work in a temporary folder and pair the returned
 * flag with the log or with what is then on disk, so a refusal has to be reported and must leave
 * the disk as it was.
 */
#include "TestSupport/CoutCapture.h"
#include "TestSupport/FileBytes.h"
#include "TestSupport/TempFolder.h"

#include <boost/filesystem.hpp>

#include "Preset/PresetData.h"
#include "Preset/PresetFiles.h"

#include <gtest/gtest.h>

using namespace Quindel::JuceQuindelLib;
using Quindel::Testing::CoutCapture;
using Quindel::Testing::TempFolder;

namespace
{
PresetData MakePreset(const std::string& name, const std::string& pack)
{
    PresetData data;
    data.mId.mName = name;
    data.mId.mPack = pack;
    data.mParamValues["Cutoff"] = 0.5f;
    return data;
}
} // namespace

TEST(PresetDataIdPath, JoinsRootFolderPackAndName)
{
    PresetDataId id;
    id.mName = "Deep Sub";
    id.mPack = "Bass";
    EXPECT_EQ("/data/P/User/Bass/Deep Sub", id.GetFilePath("/data/P"));
    // A root that already ends in a slash must not give a double one.
    EXPECT_EQ("/data/P/User/Bass/Deep Sub", id.GetFilePath("/data/P/"));
    id.mIsFactory = true;
    EXPECT_EQ("/data/P/Factory/Bass/Deep Sub", id.GetFilePath("/data/P"));
}

TEST(PresetDataIdText, DescribesTheIdentifierOnOneLine)
{
    PresetDataId id;
    id.mName = "Lead";
    id.mSoundDesigner = "Jo";
    id.mPack = "Bank";
    id.mInstrumentId = 7;
    id.mType = "Keys";
    id.mMode = 1;
    id.mCharacteristics = {"Warm", "Dark"};
    id.mIsFactory = true;
    EXPECT_EQ("p : Lead sd : Jo pk : Bank i : Corrix t : Keys m : Multi c : [Warm, Dark] (Factory)", id.ToString());

    PresetData data;
    // Instrument 25 prints as an empty name and mode 0 as Single; empty fields keep their labels.
    data.mId.mInstrumentId = 25;
    EXPECT_EQ("p :  sd :  pk :  i :  t : Unknown m : Single c : [] (User)", data.ToString());
}

TEST(PresetDataEquality, ToleratesTinyParameterDifferencesOnly)
{
    const PresetData base = MakePreset("Lead", "Bank");
    PresetData close = base;
    // The difference is 0.000005 here and 0.00002 in the next case, so the tolerance lies between
    // the two.
    close.mParamValues["Cutoff"] = 0.500005f;
    EXPECT_TRUE(base == close);

    PresetData far = base;
    far.mParamValues["Cutoff"] = 0.50002f;
    EXPECT_FALSE(base == far);

    PresetData renamed = base;
    renamed.mParamValues.clear();
    // Same count and same value under another name: comparing values in order would miss it.
    renamed.mParamValues["Other"] = 0.5f;
    EXPECT_FALSE(base == renamed);

    PresetData extra = base;
    // The extra entry is on the right-hand side, so walking base's own parameters alone would not
    // find it.
    extra.mParamValues["Res"] = 0.1f;
    EXPECT_FALSE(base == extra);
}

TEST(PresetDataEquality, ComparesIdentifiersTextsAndSlots)
{
    const PresetData base = MakePreset("Lead", "Bank");
    PresetData changed = base;
    changed.mId.mFlag3 = 1;
    EXPECT_FALSE(base == changed);
    // Starting from base again keeps to one change at a time, so a difference cannot come from an
    // earlier step.
    changed = base;
    changed.mTextValues["Wave"] = "saw";
    EXPECT_FALSE(base == changed);
    changed = base;
    // A default entry is enough: the number of slots counts even when the entry is blank.
    changed.mSlotPresets.emplace_back();
    EXPECT_FALSE(base == changed);
    changed = base;
    changed.mSlotPresetLists.emplace_back();
    EXPECT_FALSE(base == changed);
    EXPECT_TRUE(base == PresetData(base));
}

TEST(PresetDataSave, RefusesAPresetWithoutNameOrPack)
{
    TempFolder folder;
    for (const PresetData& data : {MakePreset("", "Bank"), MakePreset("Lead", "")})
    {
        CoutCapture log;
        EXPECT_FALSE(data.Save(folder.Path()));
        EXPECT_NE(std::string::npos,
                  log.Text().find("can not save a preset that has no pack nor preset name : " + data.ToString()));
    }
    EXPECT_TRUE(boost::filesystem::is_empty(folder.Path()));
}

TEST(PresetDataSave, RefusesANameOrPackThatIsNotOnePathComponent)
{
    TempFolder folder;
    // The root is a subfolder that does not exist yet. Checking its parent at the end catches a
    // stray file beside the root as well as the mere creation of the root.
    const std::string inside = folder / "root";
    // The last name needs its length of 3: built from the literal alone, the string would end at
    // the null byte and be a plain "a".
    const std::pair<std::string, std::string> cases[] = {
        {"../x", "Bank"},
        {"Lead", "../x"},
        {"..", "Bank"},
        {"Lead", ".."},
        {".", "Bank"},
        {"Lead", "."},
        {"a/b", "Bank"},
        {"Lead", "a/b"},
        {"a\\b", "Bank"},
        {"Lead", "/abs"},
        {std::string("a\0b", 3), "Bank"},
    };
    for (const auto& [name, pack] : cases)
    {
        const PresetData data = MakePreset(name, pack);
        CoutCapture log;
        EXPECT_FALSE(data.Save(inside)) << name << " / " << pack;
        EXPECT_NE(
            std::string::npos,
            log.Text().find("can not save a preset whose pack or name is not a plain file name : " + data.ToString()));
    }
    EXPECT_TRUE(boost::filesystem::is_empty(folder.Path()));
}

TEST(PresetDataSave, WritesUnderTheFactoryOrUserFolder)
{
    TempFolder folder;
    PresetData data = MakePreset("Lead", "Bank");
    ASSERT_TRUE(data.Save(folder.Path()));
    EXPECT_TRUE(boost::filesystem::is_regular_file(folder / "User/Bank/Lead"));
    // Just the flag changes, so the same name and pack now lead to a second file.
    data.mId.mIsFactory = true;
    ASSERT_TRUE(data.Save(folder.Path()));
    EXPECT_TRUE(boost::filesystem::is_regular_file(folder / "Factory/Bank/Lead"));
}

TEST(PresetDataDelete, RemovesOnlyTheRegularFileOfThePreset)
{
    TempFolder folder;
    const PresetData data = MakePreset("Lead", "Bank");
    ASSERT_TRUE(data.Save(folder.Path()));
    {
        CoutCapture log;
        EXPECT_TRUE(data.Delete(folder.Path()));
        EXPECT_NE(std::string::npos, log.Text().find("File deleted : " + (folder / "User/Bank/Lead")));
    }
    EXPECT_FALSE(boost::filesystem::exists(folder / "User/Bank/Lead"));
    {
        CoutCapture log;
        EXPECT_FALSE(data.Delete(folder.Path()));
        EXPECT_NE(std::string::npos, log.Text().find("The file does not exist : " + data.ToString()));
    }

    // A directory now stands where the preset file was. A recursive removal would take its content
    // along; Delete has to return false and leave it.
    boost::filesystem::create_directories(folder / "User/Bank/Lead/inside");
    {
        CoutCapture log;
        EXPECT_FALSE(data.Delete(folder.Path()));
    }
    EXPECT_TRUE(boost::filesystem::is_directory(folder / "User/Bank/Lead/inside"));
}

TEST(PresetDataDelete, RefusesAPresetWithoutPack)
{
    TempFolder folder;
    const PresetData data = MakePreset("Lead", "");
    CoutCapture log;
    EXPECT_FALSE(data.Delete(folder.Path()));
    EXPECT_NE(std::string::npos,
              log.Text().find("can not delete a preset that has no bank nor preset name : " + data.ToString()));
}
