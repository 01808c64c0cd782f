#include "TestConverter.h"

#include "Conversion/ConverterConstants.h"
#include "Ground/FileSyncBatch.h"
#include "Preset/PresetFiles.h"

#include <limits>

using namespace Quindel;
using Quindel::Testing::ConverterTest;
using Quindel::Testing::CoutCapture;

namespace
{
struct SaveCase
{
    const char* mLabel;
    std::string mName;
    std::string mPack;
    std::string mSoundDesigner;
    std::string mType;
    int mStatus;
    std::string mSavedName;
    std::string mSavedPack;
    std::string mSavedSoundDesigner;
    std::string mSavedType;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.mLabel;
}

class ConverterSaveStatus : public ConverterTest, public ::testing::WithParamInterface<SaveCase>
{
};
} // namespace

TEST_P(ConverterSaveStatus, CleansTextsAndReportsChanges)
{
    const SaveCase& c = GetParam();
    Build(c.mName, c.mPack);
    mConverter.Preset().mId.mSoundDesigner = c.mSoundDesigner;
    mConverter.Preset().mId.mType = c.mType;

    EXPECT_EQ(c.mStatus, mConverter.SaveConvertedPreset(ProductFolder(), false));

    const JuceQuindelLib::PresetDataId& id = mConverter.Preset().mId;
    EXPECT_EQ(c.mSavedName, id.mName);
    EXPECT_EQ(c.mSavedPack, id.mPack);
    EXPECT_EQ(c.mSavedSoundDesigner, id.mSoundDesigner);
    EXPECT_EQ(c.mSavedType, id.mType);
    EXPECT_EQ(kDefaultComment, id.mComment);

    const std::string path = mFolder / ("New V3/User/" + c.mSavedPack + "/" + c.mSavedName);
    JuceQuindelLib::PresetData saved;
    ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(path, saved, false));
    EXPECT_TRUE(saved == mConverter.Preset());
    EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(path));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConverterSaveStatus,
    ::testing::Values(
        SaveCase{"Plain", "Lead", "Bank", "Jo", "Keys", 1, "Lead", "Bank", "Jo", "Keys"},
        SaveCase{"NameOf21", std::string(21, 'n'), "Bank", "", "Keys", 1, std::string(21, 'n'), "Bank", "", "Keys"},
        SaveCase{"NameOf25", std::string(25, 'n'), "Bank", "", "Keys", 2, std::string(21, 'n'), "Bank", "", "Keys"},
        SaveCase{"AccentAndSlash", "Caf\xC3\xA9/Lead", "Bank", "", "Keys", 2, "CafLead", "Bank", "", "Keys"},
        SaveCase{"EmptyPackAndComment", "Lead", "", "", "Keys", 1, "Lead", kDefaultPack, "", "Keys"},
        SaveCase{"LongPack", "Lead", "Seventeen letters", "", "Keys", 2, "Lead", "Seventeen letter", "", "Keys"},
        SaveCase{"LongSoundDesigner", "Lead", "Bank", std::string(22, 's'), "Keys", 2, "Lead", "Bank",
                 std::string(21, 's'), "Keys"},
        SaveCase{"LongType", "Lead", "Bank", "", std::string(17, 't'), 2, "Lead", "Bank", "", std::string(16, 't')},
        SaveCase{"DotsName", "..", "Bank", "", "Keys", 2, "_..", "Bank", "", "Keys"},
        SaveCase{"DotsPack", "Lead", "..", "", "Keys", 2, "Lead", "_..", "", "Keys"},
        SaveCase{"NameFilteredAway", "\xC3\xA9\xC3\xA9", "Bank", "", "Keys", 2, "_", "Bank", "", "Keys"}),
    [](const auto& info) { return std::string(info.param.mLabel); });

TEST_F(ConverterTest, DotsNameSavesInsideTheBankFolder)
{
    Build("..", "Bank");
    ASSERT_EQ(kStatusModified, mConverter.SaveConvertedPreset(ProductFolder(), false));
    EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / "New V3/User/Bank/_.."));
    EXPECT_FALSE(boost::filesystem::is_regular_file(mFolder / "New V3/User/Bank"));
}

TEST_F(ConverterTest, NewNamesAreNumberedWhenTheNameIsTaken)
{
    for (const char* expected : {"Lead", "Lead_1", "Lead_2"})
    {
        Build("Lead", "Bank");
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(expected, mConverter.Preset().mId.mName);
        EXPECT_TRUE(boost::filesystem::is_regular_file(mFolder / ("New V3/User/Bank/" + std::string(expected))));
    }
}

// In a batch the free name found is passed to the save instead of tested
// again; the batch forgets it once the save is over, whether it succeeded.
TEST_F(ConverterTest, InABatchTheFreeNameFoundIsSavedAndForgotten)
{
    JuceQuindelLib::DeclarativeUI::FileSyncBatch batch;
    for (const char* expected : {"Lead", "Lead_1"})
    {
        Build("Lead", "Bank");
        CoutCapture log;
        EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
        EXPECT_EQ(expected, mConverter.Preset().mId.mName);
        const std::string path = mFolder / ("New V3/User/Bank/" + std::string(expected));
        EXPECT_TRUE(boost::filesystem::is_regular_file(path));
        EXPECT_FALSE(batch.KnowsMissing(path));
        EXPECT_EQ(std::string::npos, log.Text().find("will be erased"));
    }
    Build("Pad", "Bank");
    mConverter.Preset().mParamValues["Broken"] = std::numeric_limits<float>::quiet_NaN();
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), false));
    EXPECT_FALSE(batch.KnowsMissing(mFolder / "New V3/User/Bank/Pad"));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "New V3/User/Bank/Pad"));
}

TEST_F(ConverterTest, KeepNameOverwritesTheEarlierResult)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    Build("Lead", "Bank", 200);
    mConverter.Preset().mParamValues["Cutoff"] = 0.75f;
    EXPECT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), true));

    const std::string path = mFolder / "New V3/User/Bank/Lead";
    JuceQuindelLib::PresetData saved;
    ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile(path, saved, false));
    EXPECT_FLOAT_EQ(0.75f, saved.mParamValues.at("Cutoff"));
    EXPECT_FALSE(boost::filesystem::exists(mFolder / "New V3/User/Bank/Lead_1"));
    EXPECT_EQ(std::optional<std::uint64_t>(200), ConversionHistory::GetInstance()->Find(path));
}

TEST_F(ConverterTest, FailedSaveLeavesNothingAndNoHistory)
{
    Build("Lead", "Bank", 100);
    ASSERT_EQ(kStatusConverted, mConverter.SaveConvertedPreset(ProductFolder(), false));
    const std::string path = mFolder / "New V3/User/Bank/Lead";

    Build("Lead", "Bank", 200);
    mConverter.Preset().mParamValues["Broken"] = std::numeric_limits<float>::quiet_NaN();
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), true));
    EXPECT_FALSE(boost::filesystem::exists(path));
    EXPECT_NE(std::string::npos, log.Text().find("File deleted : " + path));
    EXPECT_EQ(std::optional<std::uint64_t>(100), ConversionHistory::GetInstance()->Find(path));
}

TEST_F(ConverterTest, FailedSaveNeverRemovesAFolderInThePresetsPlace)
{
    const std::string path = mFolder / "New V3/User/Bank/Lead";
    boost::filesystem::create_directories(path + "/keep");
    Build("Lead", "Bank");
    CoutCapture log;
    EXPECT_EQ(kStatusFailed, mConverter.SaveConvertedPreset(ProductFolder(), true));
    EXPECT_TRUE(boost::filesystem::is_directory(path + "/keep"));
    EXPECT_FALSE(ConversionHistory::GetInstance()->Find(path).has_value());
}
