/*
 * Checks the controller's look-ups of single things: whether a pack or preset name exists, a
 * preset's path or identity, side table names and keys, and the merged details of a selection.
 * Answers are compared with the library's own entries, with the preset files read back, or with
 * the command-line program. Many cases pass text with quotes or SQL fragments, which must be
 * treated as a plain name. Selection details depend on the controller's result list, so it has to
 * be filled before they are asked for.
 */
#include "PresetLibrary.h"

#include "Preset/PresetFiles.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quindel;
using namespace Quindel::JuceQuindelLib;
using namespace Quindel::Testing;

namespace
{
class PresetLookups : public testing::Test
{
protected:
    PresetLibrary mLibrary;
    PresetBrowserController& mController = *mLibrary.mController;
};
} // namespace

TEST_F(PresetLookups, PackExistsForStoredPacksOnly)
{
    for (const char* pack : {"Basics", "Joe's Pads", "O'Brien", "Drums", "Keys"})
        EXPECT_TRUE(mController.PackExists(pack)) << pack;
    // Names must match exactly: case counts, quotes must not be doubled by the caller, and the
    // last text must not turn into a condition that is true for every row.
    for (const char* pack : {"Joe''s Pads", "O''Brien", "Joe's Pads'", "basics", "User", "", "x' OR '1'='1"})
        EXPECT_FALSE(mController.PackExists(pack)) << pack;
}

TEST_F(PresetLookups, PresetNameExistsForStoredNamesOfAnyInstrument)
{
    // The first preset belongs to instrument 7 and the last to instrument 8, so a look-up tied to
    // one instrument would fail.
    for (const PresetLibrary::Entry& preset : {mLibrary.mPresets.front(), mLibrary.mPresets.back()})
        EXPECT_TRUE(mController.PresetNameExists(preset.mId.mName)) << preset.mId.mName;
    EXPECT_TRUE(mController.PresetNameExists("Mo's Lead 3"));
    // "Mo's Lead" is only the beginning of stored names and "preset 0" differs in case; neither
    // counts as a match.
    for (const char* name : {"Mo''s Lead 3", "Mo's Lead", "preset 0", "", "x' OR '1'='1"})
        EXPECT_FALSE(mController.PresetNameExists(name)) << name;
}

TEST_F(PresetLookups, GetPresetFilePathFindsAPresetByNameInstrumentAndPack)
{
    // A factory and a user pack of one name may hold the same name: the
    // look-up does not tell them apart, so only unique triples are asked.
    const auto sameTriple = [](const PresetDataId& a, const PresetDataId& b)
    { return a.mName == b.mName && a.mPack == b.mPack && a.mInstrumentId == b.mInstrumentId; };
    for (const PresetLibrary::Entry& preset : mLibrary.mPresets)
    {
        const auto count =
            std::count_if(mLibrary.mPresets.begin(), mLibrary.mPresets.end(),
                          [&](const PresetLibrary::Entry& other) { return sameTriple(other.mId, preset.mId); });
        // Leaves out ten presets, the five names held by both "Basics" packs of instrument 7, and
        // asks for the other thirty.
        if (count == 1)
        {
            EXPECT_EQ(preset.mPath, mController.GetPresetFilePath(preset.mId)) << preset.mId.ToString();
        }
    }
    // Instrument 8 has a "Basics" pack too, but with numbers 25 to 29. "Preset 1" exists only
    // under instrument 7, so the instrument has to be part of the look-up.
    PresetDataId otherInstrument = mLibrary.mPresets.front().mId;
    otherInstrument.mInstrumentId = 8;
    otherInstrument.mName = "Preset 1";
    EXPECT_EQ("", mController.GetPresetFilePath(otherInstrument));
    PresetDataId hostile = otherInstrument;
    hostile.mName = "x' OR '1'='1";
    EXPECT_EQ("", mController.GetPresetFilePath(hostile));
}

TEST_F(PresetLookups, GetPresetByIdEqualsTheFileIdentityButTheStamp)
{
    for (const PresetLibrary::Entry& preset : mLibrary.mPresets)
    {
        // The key comes from the command-line program, so the test does not depend on another
        // look-up of the controller.
        PresetDataId stored =
            mController.GetPresetById(static_cast<std::uint32_t>(std::stoul(mLibrary.Key(preset.mPath))));
        PresetDataId file;
        ASSERT_TRUE(ReadPresetDataId(preset.mPath, file));
        EXPECT_NE(0u, stored.mSaveTime);
        // The stamps are not expected to agree, so after the check for a value the file's stamp is
        // taken over.
        stored.mSaveTime = file.mSaveTime;
        // The order of the characteristics is not part of the expectation, so both sides are
        // sorted. Unlike the lists, this look-up does return them.
        std::sort(stored.mCharacteristics.begin(), stored.mCharacteristics.end());
        std::sort(file.mCharacteristics.begin(), file.mCharacteristics.end());
        EXPECT_EQ(file, stored) << file.ToString();
    }
}

TEST_F(PresetLookups, AnUnknownKeyGivesADefaultIdentity)
{
    LogCapture log;
    PresetDataId unknown = mController.GetPresetById(9999);
    // The stamp is left out of the comparison; every other field must have its default.
    unknown.mSaveTime = 0;
    EXPECT_EQ(PresetDataId(), unknown);
    // A key without a row is an ordinary empty answer and must not be logged as a failed query.
    EXPECT_TRUE(log.Matching({"query failed"}).empty());
}

TEST_F(PresetLookups, SideTableLookups)
{
    const std::string key = mLibrary.Key(mLibrary.mPresets[0].mPath);
    std::vector<std::string> names;
    mController.GetCharacteristicsOfPreset(key, names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Dark", "Soft"}), names);
    names.clear();
    // Neither a key with SQL added to it nor an empty key may return names; the first would
    // otherwise bring in those of other presets.
    mController.GetCharacteristicsOfPreset(key + ") OR (1=1", names);
    mController.GetCharacteristicsOfPreset("", names);
    EXPECT_TRUE(names.empty());

    EXPECT_EQ(0, mController.GetAllCharacteristicNames(names));
    // The update removed the characteristics no preset uses.
    EXPECT_EQ((std::vector<std::string>{"Acid", "Dark", "Glassy", "Soft"}), names);
    const std::map<std::int32_t, std::string> keys = mController.LoadCharacteristicKeys();
    // One key for each of the four names; the first is then checked against the table.
    EXPECT_EQ(names.size(), keys.size());
    EXPECT_EQ(mLibrary.mTree.Cli(
                  "SELECT name FROM Characteristics WHERE key_id = " + std::to_string(keys.begin()->first) + ";"),
              keys.begin()->second + "\n");

    EXPECT_EQ("Corrix", mController.GetInstrumentName(7));
    EXPECT_EQ("", mController.GetInstrumentName(4));
    EXPECT_EQ(mLibrary.mTree.Cli("SELECT key_id FROM Types WHERE name = 'Kid''s Keys';"),
              mController.GetTypeKeyText("Kid's Keys") + "\n");
    EXPECT_EQ(mLibrary.mTree.Cli("SELECT key_id FROM Packs WHERE name = 'O''Brien';"),
              mController.GetPackKeyText("O'Brien") + "\n");
    EXPECT_EQ("", mController.GetPackKeyText(""));
    EXPECT_EQ("", mController.GetTypeKeyText("Nope"));
}

TEST_F(PresetLookups, SelectionDetailsMergeDifferingValues)
{
    // Selections are given as positions in the result list. Filling it in library order makes
    // position 16 mean preset 16.
    mLibrary.FillResults();
    // Presets 0 (factory "Basics") and 16 ("Joe's Pads"): both Lead, by Ana,
    // only the first a favourite.
    SelectionDetails details = mController.GetSelectionDetails({0, 16});
    EXPECT_EQ(
        (std::vector<std::string>{mLibrary.Key(mLibrary.mPresets[0].mPath), mLibrary.Key(mLibrary.mPresets[16].mPath)}),
        details.mKeys);
    EXPECT_EQ("Multiple Selection", details.mPackName);
    EXPECT_EQ("Multiple Selection", details.mPackKey);
    EXPECT_EQ("Multiple Selection", details.mName);
    EXPECT_EQ("Multiple Selection", details.mComment);
    EXPECT_EQ("Multiple Selection", details.mFavourite);
    EXPECT_EQ("Multiple Selection", details.mFilePath);
    EXPECT_EQ("Lead", details.mTypeName);
    // The type is shared, so its key survives the merge, whereas the differing packs lose both
    // name and key.
    EXPECT_EQ(mController.GetTypeKeyText("Lead"), details.mTypeKey);
    EXPECT_EQ("Ana", details.mSoundDesigner);
    EXPECT_EQ("Corrix", details.mInstrumentName);
    // The factory flag has no mixed state: one factory and one user preset give true here, two
    // user presets below give false.
    EXPECT_TRUE(details.mFactory);

    details = mController.GetSelectionDetails({16});
    EXPECT_EQ("Joe's Pads", details.mPackName);
    EXPECT_EQ(mLibrary.mPresets[16].mPath, details.mFilePath);
    EXPECT_EQ("0", details.mFavourite);
    EXPECT_FALSE(details.mFactory);
    // Two user presets of different packs and instruments.
    details = mController.GetSelectionDetails({16, 30, 99, -1});
    EXPECT_EQ(2u, details.mKeys.size());
    EXPECT_EQ("Multiple Selection", details.mInstrumentName);
    EXPECT_FALSE(details.mFactory);

    EXPECT_TRUE(mController.GetSelectionDetails({}).mKeys.empty());
    // Once the results are gone, position 0 has nothing to refer to either.
    mController.GetPresetDatabase().mResults.clear();
    EXPECT_TRUE(mController.GetSelectionDetails({0}).mKeys.empty());
}

TEST(SelectionDetailsRows, RowsOfAnotherColumnCountAreSkipped)
{
    SelectionDetails details;
    const char* row[] = {"4", "c", "n", "1", "Corrix", "Ana", "2", "Lead", "Basics", "1", "/p"};
    ReadSelectionDetailsRow(&details, 10, const_cast<char**>(row), nullptr);
    EXPECT_TRUE(details.mKeys.empty());
    // The first accepted row supplies the values and later rows are merged into them: a value that
    // stays equal is kept, one that differs is replaced by the fixed text, and keys are collected.
    ReadSelectionDetailsRow(&details, 11, const_cast<char**>(row), nullptr);
    // The null comment counts as different from "c", so it is merged like any other differing
    // value.
    const char* second[] = {"5", nullptr, "n", "1", "Corrix", "Bo", "2", "Lead", "Basics", "1", "/q"};
    ReadSelectionDetailsRow(&details, 11, const_cast<char**>(second), nullptr);
    EXPECT_EQ((std::vector<std::string>{"4", "5"}), details.mKeys);
    EXPECT_EQ("Multiple Selection", details.mComment);
    EXPECT_EQ("n", details.mName);
    EXPECT_EQ("Multiple Selection", details.mSoundDesigner);
    EXPECT_EQ("Multiple Selection", details.mFilePath);
}
