/*
 * Runs whole conversions on preset files in scratch folders and reads the results back. Each test
 * writes old presets, lets the converter scan them into records and convert the selected ones,
 * then compares record status and saved file. Single presets mainly get a new identity, while
 * multis also take in the values of the voices they refer to. Scan has to come before Convert, as
 * it makes the records that carry selection and status. Most tests use the fixture's Ilvane
 * converter; the last one builds a Sollex converter of its own.
 */
#include "PresetFileTestSupport.h"

#include "Conversion/ConverterConstants.h"
#include "Converters/PresetFile/SollexConverter.h"
#include "Preset/PresetProducts.h"

namespace Quindel::PresetFileTest
{
namespace
{
using Fixtures::MakeOldMulti;
using Fixtures::MakeOldPreset;
using Fixtures::MakeVoiceReference;

class IlvaneConvertTest : public IlvaneTest
{
protected:
    void ScanAndConvert()
    {
        mConverter.Scan();
        mConverter.Convert();
    }

    // Gives -1 when the scan made no record of that name, so a missing preset shows up as a failed
    // comparison instead of a null access.
    std::int32_t StatusOf(const std::string& name) const
    {
        const ConvertedPreset* record = FindRecord(name);
        return record ? record->mStatus : -1;
    }
};

TEST_F(IlvaneConvertTest, ASingleIsStampedWithTheNewProductsIdentity)
{
    PresetData old = MakeOldPreset("Pad", "Pads", "Pad", {{"Volume", 0.5f}, {"Cutoff", 0.25f}}, {{"Label", "x"}});
    // These three fields are filled with values the conversion must replace: the factory flag is
    // cleared, the comment becomes the default one and the pack "Somewhere" becomes "Pads".
    old.mId.mIsFactory = true;
    old.mId.mComment = "old comment";
    old.mId.mPack = "Somewhere";
    Write("User", old);
    // Taken before the conversion, so that together with the time read at the end it brackets the
    // save time, without needing a fixed clock.
    const std::int64_t before = JuceQuindelLib::GetCurrentTimeSeconds();

    ScanAndConvert();

    EXPECT_EQ(StatusOf("Pad"), kStatusConverted);
    const std::optional<PresetData> saved = ReadSaved("Pads", "Pad");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mParamValues, old.mParamValues);
    EXPECT_EQ(saved->mTextValues, old.mTextValues);
    const JuceQuindelLib::PresetDataId& id = saved->mId;
    EXPECT_FALSE(id.mIsFactory);
    EXPECT_EQ(id.mName, "Pad");
    EXPECT_EQ(id.mPack, "Pads");
    EXPECT_EQ(id.mSoundDesigner, "Pads");
    EXPECT_EQ(id.mType, "Pad");
    EXPECT_EQ(id.mInstrumentId, 12);
    EXPECT_EQ(id.mVersion, "2");
    EXPECT_EQ(id.mComment, kDefaultComment);
    EXPECT_EQ(id.mMode, 0);
    EXPECT_GE(static_cast<std::int64_t>(id.mSaveTime), before);
    EXPECT_LE(static_cast<std::int64_t>(id.mSaveTime), JuceQuindelLib::GetCurrentTimeSeconds());
}

// Only a voice's Voice1_ values count, and the prefix changes to the slot number. V Two sits in
// slot 2, so its Voice1_Level of 0.25 becomes Voice2_Level and replaces the multi's own 0.125.
// From V One, Voice2_Level, Other and the unprefixed Wave are dropped. Master belongs to the multi
// and stays.
TEST_F(IlvaneConvertTest, AMultiTakesEachVoicesFirstVoiceValuesUnderItsSlotPrefix)
{
    Write("User",
          MakeOldPreset("V One", "Voices", "Bass", {{"Voice1_Level", 0.75f}, {"Voice2_Level", 0.875f}, {"Other", 0.5f}},
                        {{"Voice1_Wave", "saw"}, {"Wave", "sine"}}));
    Write("Factory", MakeOldPreset("V Two", "Voices", "Bell", {{"Voice1_Level", 0.25f}}));
    Write("User", MakeOldPreset("V Three", "Voices", "Pad", {{"Voice1_Pitch", 0.5f}}, {{"Voice1_Wave", "tri"}}));
    // A "Factory" voice of the same name as a "User" one is not used.
    Write("Factory", MakeOldPreset("V One", "Voices", "Bass", {{"Voice1_Level", 0.0625f}}));
    Write("User", MakeOldMulti("Trio", "Multis",
                               {MakeVoiceReference("V One", "Voices"), MakeVoiceReference("V Two", "Voices"),
                                MakeVoiceReference("V Three", "Voices")},
                               {{"Master", 0.5f}, {"Voice2_Level", 0.125f}}));

    ScanAndConvert();

    EXPECT_EQ(StatusOf("Trio"), kStatusConverted);
    const std::optional<PresetData> saved = ReadSaved("Multis", "Trio");
    ASSERT_TRUE(saved);
    const std::map<std::string, float> expectedParams = {
        {"Master", 0.5f}, {"Voice1_Level", 0.75f}, {"Voice2_Level", 0.25f}, {"Voice3_Pitch", 0.5f}};
    EXPECT_EQ(saved->mParamValues, expectedParams);
    const std::map<std::string, std::string> expectedTexts = {{"Voice1_Wave", "saw"}, {"Voice3_Wave", "tri"}};
    EXPECT_EQ(saved->mTextValues, expectedTexts);
    EXPECT_EQ(saved->mId.mMode, 1);
    ASSERT_EQ(saved->mSlotPresets.size(), 3u);
    // The references inside the multi must carry the new instrument id too, not just the multi
    // itself.
    for (const auto& voice : saved->mSlotPresets)
        EXPECT_EQ(voice.mInstrumentId, 12);
}

TEST_F(IlvaneConvertTest, AVoiceValueOutOfRangeIsLeftOutAndMarksTheMultiModified)
{
    // The level of 1.5 is refused while the pan of 0.5 passes. The multi is still written, with
    // the bad value missing, and its status tells the user that it differs from the original.
    Write("User", MakeOldPreset("Hot", "Voices", "Lead", {{"Voice1_Level", 1.5f}, {"Voice1_Pan", 0.5f}}));
    Write("User", MakeOldMulti("Hot Multi", "Multis", {MakeVoiceReference("Hot", "Voices")}));

    ScanAndConvert();

    EXPECT_EQ(StatusOf("Hot Multi"), kStatusModified);
    const std::optional<PresetData> saved = ReadSaved("Multis", "Hot Multi");
    ASSERT_TRUE(saved);
    const std::map<std::string, float> expected = {{"Voice1_Pan", 0.5f}};
    EXPECT_EQ(saved->mParamValues, expected);
}

// Every multi here starts with a usable voice and has a bad second one, so a single bad reference
// is enough to fail the whole multi.
TEST_F(IlvaneConvertTest, AMultiWithAVoiceItCannotUseFailsAndWritesNothing)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {{"Voice1_Level", 0.5f}}));
    Fixtures::WriteBytes(mSource / "Ilvane V" / "preset" / "Factory" / "Voices" / "Broken", "not a preset");
    const struct
    {
        const char* multi;
        const char* voiceName;
        const char* voiceFolder;
    } cases[] = {
        {"Missing Voice", "Nowhere", "Voices"},
        {"Unreadable Voice", "Broken", "Voices"},
        {"Climbing Voice", "Pad", "../User/Pads"},
        {"Dotted Voice", "..", "Pads"},
    };
    for (const auto& c : cases)
        Write("User",
              MakeOldMulti(c.multi, "Multis",
                           {MakeVoiceReference("Pad", "Pads"), MakeVoiceReference(c.voiceName, c.voiceFolder)}));

    ScanAndConvert();

    for (const auto& c : cases)
    {
        EXPECT_EQ(StatusOf(c.multi), kStatusFailed) << c.multi;
        EXPECT_FALSE(fs::exists(SavedPath("Multis", c.multi))) << c.multi;
    }
    // The failures stay with their multis: a voice they refer to is still converted as a preset of
    // its own.
    EXPECT_EQ(StatusOf("Pad"), kStatusConverted);
}

TEST_F(IlvaneConvertTest, AMultiWithoutVoicesKeepsItsOwnValues)
{
    Write("User", MakeOldMulti("Empty Multi", "Multis", {}, {{"Master", 0.25f}}));
    ScanAndConvert();
    EXPECT_EQ(StatusOf("Empty Multi"), kStatusConverted);
    const std::optional<PresetData> saved = ReadSaved("Multis", "Empty Multi");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mParamValues, (std::map<std::string, float>{{"Master", 0.25f}}));
}

TEST_F(IlvaneConvertTest, UnselectedAndVanishedPresetsAreNotConverted)
{
    Write("User", MakeOldPreset("Kept", "Pads", "Pad", {}));
    const fs::path gone = Write("User", MakeOldPreset("Gone", "Pads", "Pad", {}));
    mConverter.Scan();
    // Changed between Scan and Convert, since Convert goes by the flag in the record at that
    // moment.
    mConverter.GetPresets()[0].mSelected = false; // "Gone" sorts first
    mConverter.Convert();
    EXPECT_EQ(StatusOf("Gone"), kStatusNotConverted);
    EXPECT_EQ(StatusOf("Kept"), kStatusConverted);

    // The second part selects the preset again but removes its source file. The record from the
    // scan is still there, so Convert itself has to notice that the file is gone, and the status
    // stays "not converted" instead of "failed".
    mConverter.GetPresets()[0].mSelected = true;
    fs::remove(gone);
    mConverter.Convert();
    EXPECT_EQ(StatusOf("Gone"), kStatusNotConverted);
    EXPECT_FALSE(fs::exists(SavedPath("Pads", "Gone")));
}

TEST_F(IlvaneConvertTest, WithoutTheNewProductFolderConvertChangesNothing)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {}));
    ScanAndConvert();
    ASSERT_EQ(StatusOf("Pad"), kStatusConverted);
    // The first run succeeded, so the status kept below is the one from that run. Convert neither
    // resets it nor creates the missing product folder again.
    fs::remove_all(mDestination / "Ilvane V2");
    mConverter.Convert();
    EXPECT_EQ(StatusOf("Pad"), kStatusConverted);
    EXPECT_FALSE(fs::exists(mDestination / "Ilvane V2"));
}

// Goes through both outcomes for an existing target file. While it still holds the earlier result,
// "Pad" is written again and no second file appears. Once the user has changed it, the new result
// goes to "Pad_1" and "Pad" is left alone.
TEST_F(IlvaneConvertTest, AnUnchangedEarlierResultIsOverwrittenAndAResavedOneIsKept)
{
    Write("User", MakeOldPreset("Pad", "Pads", "Pad", {{"Volume", 0.5f}}));
    ScanAndConvert();
    mConverter.Scan();
    ASSERT_TRUE(mConverter.GetPresets()[0].mAlreadyConverted);
    // Selected by hand, so the test does not depend on what the scan chooses for a preset that was
    // converted before.
    mConverter.GetPresets()[0].mSelected = true;
    mConverter.Convert();
    EXPECT_EQ(StatusOf("Pad"), kStatusConverted);
    EXPECT_FALSE(fs::exists(SavedPath("Pads", "Pad_1")));

    // The user changes the converted preset and saves it again: a later
    // conversion must not overwrite it. (A file saved again unchanged holds
    // what the conversion writes and is taken as its result.)
    std::optional<PresetData> saved = ReadSaved("Pads", "Pad");
    ASSERT_TRUE(saved);
    saved->mId.mSaveTime += 1000;
    saved->mParamValues["Volume"] = 0.75f;
    ASSERT_TRUE(JuceQuindelLib::SavePresetToFile(SavedPath("Pads", "Pad").string(), *saved));
    mConverter.Scan();
    // The changed file no longer counts as a conversion result, so the scan reports the preset as
    // not yet converted.
    ASSERT_FALSE(mConverter.GetPresets()[0].mAlreadyConverted);
    mConverter.GetPresets()[0].mSelected = true;
    mConverter.Convert();
    EXPECT_TRUE(fs::exists(SavedPath("Pads", "Pad_1")));
    // The save time, moved on by 1000 above, shows that the user's file was not written again.
    EXPECT_EQ(ReadSaved("Pads", "Pad")->mId.mSaveTime, saved->mId.mSaveTime);
}

// Both files use the name Voice1_Volume, so the order decides the result. The multi's 0.75 first
// moves to MultiV1_Volume, then the voice's 0.25 takes the freed name. The other way round, the
// voice value would overwrite 0.75 and then be renamed itself.
TEST_F(IlvaneConvertTest, SollexRenamesTheMultisOwnMixerSettingsBeforeTakingInVoices)
{
    const fs::path source = mTree.Path();
    SollexConverter sollex(source.wstring(), mDestination.wstring());
    // Convert does nothing without the folder of the new product, so it has to exist before the
    // run.
    fs::create_directories(mDestination / "Sollex V2");
    Fixtures::WriteOldPresetFile(source, "Sollex V", "User",
                                 MakeOldPreset("V", "Voices", "Bass", {{"Voice1_Volume", 0.25f}}));
    Fixtures::WriteOldPresetFile(
        source, "Sollex V", "User",
        MakeOldMulti("M", "Multis", {MakeVoiceReference("V", "Voices")}, {{"Voice1_Volume", 0.75f}}));
    sollex.Scan();
    sollex.Convert();

    PresetData saved;
    ASSERT_TRUE(JuceQuindelLib::LoadPresetFromFile((mDestination / "Sollex V2" / "User" / "Multis" / "M").string(),
                                                   saved, false));
    const std::map<std::string, float> expected = {{"MultiV1_Volume", 0.75f}, {"Voice1_Volume", 0.25f}};
    EXPECT_EQ(saved.mParamValues, expected);
    EXPECT_EQ(saved.mId.mInstrumentId, 13);
}
} // namespace
} // namespace Quindel::PresetFileTest
