#include "PresetLibrary.h"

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
    for (const char* pack : {"Joe''s Pads", "O''Brien", "Joe's Pads'", "basics", "User", "", "x' OR '1'='1"})
        EXPECT_FALSE(mController.PackExists(pack)) << pack;
}

TEST_F(PresetLookups, PresetNameExistsForStoredNamesOfAnyInstrument)
{
    for (const PresetLibrary::Entry& preset : {mLibrary.mPresets.front(), mLibrary.mPresets.back()})
        EXPECT_TRUE(mController.PresetNameExists(preset.mId.mName)) << preset.mId.mName;
    EXPECT_TRUE(mController.PresetNameExists("Mo's Lead 3"));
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
        if (count == 1)
            EXPECT_EQ(preset.mPath, mController.GetPresetFilePath(preset.mId)) << preset.mId.ToString();
    }
    PresetDataId otherInstrument = mLibrary.mPresets.front().mId;
    otherInstrument.mInstrumentId = 8;
    otherInstrument.mName = "Preset 1";
    EXPECT_EQ("", mController.GetPresetFilePath(otherInstrument));
    PresetDataId hostile = otherInstrument;
    hostile.mName = "x' OR '1'='1";
    EXPECT_EQ("", mController.GetPresetFilePath(hostile));
}
