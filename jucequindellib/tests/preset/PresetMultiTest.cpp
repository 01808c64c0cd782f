/*
 * Checks how a preset manager turns a single into a multi, copies one part's values onto another
 * and extracts a part as a single preset. The fixtures declare parameters whose names carry slot
 * and part prefixes, and the manager finds a part's values through those prefixes. A test fills in
 * the current preset through the reference the manager hands out, picks a slot where it needs one,
 * makes the call, and then reads the table, the loading brackets, the listener and the log.
 */
#include "PresetManagerTestSupport.h"

#include "Preset/PresetPrefixes.h"

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
// Twelve voices of instrument 13, ids 1..12, voice 1 at 0.3 and the others
// at 0.9; a second parameter of voice 1 (id 21) at 0.4.
class PresetParts : public PresetManagerTest
{
protected:
    PresetParts()
    {
        // Names count voices from 1 and part numbers from 0, so voice 5 has id 5 and part 4.
        for (int voice = 1; voice <= 12; ++voice)
            Declare(voice, GetPartPrefix(static_cast<unsigned>(voice), 13) + "Cutoff", voice - 1,
                    voice == 1 ? 0.3f : 0.9f);
        // No other voice has a Reso, so this value has no counterpart to be copied onto.
        Declare(21, "Voice1_Reso", 0, 0.4f);
    }
};

// The same voices inside the slots of a multi of instrument 1.
class PresetSlotParts : public PresetManagerTest
{
protected:
    PresetSlotParts()
    {
        // The id is slot times ten plus voice: 11 and 12 lie in slot 1, 21 and 22 in slot 2.
        for (unsigned slot = 1; slot <= 2; ++slot)
            for (int voice = 1; voice <= 2; ++voice)
                Declare(static_cast<std::int32_t>(slot * 10 + static_cast<unsigned>(voice)),
                        GetSlotPrefix(slot) + GetPartPrefix(static_cast<unsigned>(voice), 13) + "Cutoff", voice - 1,
                        voice == 1 ? 0.3f : 0.9f);
        PresetData& current = mManager.GetCurrentPresetData();
        // Instrument 1 with mode 1 lets the current slot select a child; the children below are
        // two singles of instrument 13.
        current.mId = MakeId("Duo", 1, 1);
        current.mSlotPresets = {MakeId("Brass", 13), MakeId("Reed", 13)};
        current.mSlotPresetLists = {{}, {}};
    }
};
} // namespace

TEST_F(PresetParts, BrassBecomesAMultiOfTwelveCopiesOfPartOne)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakeId("Brass", 13);
    // A copy, because current refers to the manager's own preset and the conversion renames its
    // id.
    const PresetDataId before = current.mId;
    mManager.ConvertSingleToMulti();

    EXPECT_EQ(std::vector<PresetDataId>(12, before), current.mSlotPresets);
    EXPECT_EQ(12u, current.mSlotPresetLists.size());
    EXPECT_EQ("M_Brass", current.mId.mName);
    EXPECT_EQ("_Multis_", current.mId.mType);
    EXPECT_EQ(1, current.mId.mMode);
    EXPECT_EQ(13, current.mId.mInstrumentId);
    // Voice 1 is the source and keeps 0.3; voices 2 to 12 go from 0.9 to 0.3.
    for (int voice = 1; voice <= 12; ++voice)
        EXPECT_FLOAT_EQ(0.3f, Value(voice)) << voice;
    EXPECT_FLOAT_EQ(0.4f, Value(21));
    EXPECT_EQ(1, mListener.mPresetChanges);
    // Slot 0 stands for the preset itself, not one of its children.
    EXPECT_EQ(std::vector<int>{0}, mManager.mConverted);
    EXPECT_EQ(1u, PresetLines("Convert Single To Multi " + before.ToString(), "error"));
    // Eleven copies, each inside its own loading bracket.
    ASSERT_EQ(22u, mManager.mLoading.size());
    EXPECT_EQ((std::pair<bool, int>{true, 0}), mManager.mLoading.front());
    EXPECT_EQ((std::pair<bool, int>{false, 0}), mManager.mLoading.back());
}

TEST_F(PresetParts, AnInstrumentWithoutPartsGetsNoChildrenAndNoCopies)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakeId("Keys", 6);
    // A leftover child shows that the conversion empties the list and does not merely skip filling
    // it.
    current.mSlotPresets = {MakeId("Old", 6)};
    mManager.ConvertSingleToMulti();
    EXPECT_TRUE(current.mSlotPresets.empty());
    EXPECT_TRUE(current.mSlotPresetLists.empty());
    EXPECT_EQ("M_Keys", current.mId.mName);
    // The loop starts at 2 because voice 1 was declared with 0.3; a copy would show as 0.3 in the
    // others.
    for (int voice = 2; voice <= 12; ++voice)
        EXPECT_FLOAT_EQ(0.9f, Value(voice)) << voice;
    EXPECT_TRUE(mManager.mLoading.empty());
    EXPECT_EQ(1, mListener.mPresetChanges);
}

TEST_F(PresetParts, CopyPartCopiesOnePartOntoAnother)
{
    mManager.GetCurrentPresetData().mId = MakeId("Brass", 13);
    // Parts count from 0 here, so this copies voice 1 (id 1) onto voice 5 (id 5).
    EXPECT_TRUE(mManager.CopyPart(0, 4));
    EXPECT_FLOAT_EQ(0.3f, Value(5));
    EXPECT_FLOAT_EQ(0.9f, Value(2));
    EXPECT_FLOAT_EQ(0.3f, Value(1));
    EXPECT_EQ((std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}), mManager.mLoading);
    EXPECT_EQ(0, mListener.mPresetChanges);
}

TEST_F(PresetParts, ExtractSlotAsSingleWithoutControllerKeepsThePartsCurrentValues)
{
    // The id passed in does not reach the result: the values come from the parameter table and the
    // id stays the default one.
    const PresetData single = mManager.ExtractSlotAsSingle(MakeId("Stored", 13), 0);
    // The empty preset names no instrument: the part's keys cannot be moved.
    EXPECT_EQ((std::map<std::string, float>{{"Voice1_Cutoff", 0.3f}, {"Voice1_Reso", 0.4f}}), single.mParamValues);
    EXPECT_EQ(PresetDataId(), single.mId);
    EXPECT_TRUE(single.mSlotPresets.empty());
    EXPECT_TRUE(single.mSlotPresetLists.empty());
}

TEST_F(PresetSlotParts, CopyPartInsideSlotOneCopiesItsVoices)
{
    mManager.SetCurrentSlot(1);
    EXPECT_TRUE(mManager.CopyPart(0, 1));
    // Id 12 is voice 2 of slot 1; its twin in slot 2, id 22, must stay at 0.9.
    EXPECT_FLOAT_EQ(0.3f, Value(12));
    EXPECT_FLOAT_EQ(0.9f, Value(22));
    EXPECT_EQ((std::vector<std::pair<bool, int>>{{true, 1}, {false, 1}}), mManager.mLoading);
}

TEST_F(PresetSlotParts, CopyPartInsideSlotTwoCopiesNothingAndSaysWhy)
{
    mManager.SetCurrentSlot(2);
    // The answer is true although no value moves, so a caller learns of the refusal from the log
    // alone.
    EXPECT_TRUE(mManager.CopyPart(0, 1));
    EXPECT_FLOAT_EQ(0.9f, Value(22));
    EXPECT_FLOAT_EQ(0.9f, Value(12));
    EXPECT_EQ(1u, PresetLines("Cannot convert slot 2 as the current slot is a Single - ", "error"));
}

TEST_F(PresetSlotParts, ConvertingInsideASlotFillsThatSlotsParts)
{
    mManager.SetCurrentSlot(1);
    PresetData& current = mManager.GetCurrentPresetData();
    mManager.ConvertSingleToMulti();
    // Slot 1 is index 0. All twelve parts of instrument 13 are listed, although the fixture
    // declares just two voices per slot.
    EXPECT_EQ(std::vector<PresetDataId>(12, MakeId("Brass", 13)), current.mSlotPresetLists[0]);
    EXPECT_EQ("M_Brass", current.mSlotPresets[0].mName);
    // The slot's child takes the new name, while the surrounding multi keeps its own name and both
    // children.
    EXPECT_EQ("Duo", current.mId.mName);
    EXPECT_EQ(2u, current.mSlotPresets.size());
    EXPECT_FLOAT_EQ(0.3f, Value(12));
    EXPECT_EQ(std::vector<int>{1}, mManager.mConverted);
}

TEST_F(PresetManagerTest, ConvertSingleOnSlot1ToMultiRenamesAndMarks)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakeId("Alone", 1);
    current.mSlotPresets = {MakeId("Lead", 7)};
    current.mParamValues = {{"_Slot1_Cutoff", 0.2f}};
    // Taken before the call, since the log line describes the preset as it was before its name and
    // mode change.
    const std::string description = current.ToString();
    mManager.ConvertSingleOnSlot1ToMulti();
    EXPECT_EQ("New Multi", current.mId.mName);
    EXPECT_EQ(1, current.mId.mMode);
    EXPECT_TRUE(mManager.IsModified());
    EXPECT_EQ(std::vector<PresetDataId>{MakeId("Lead", 7)}, current.mSlotPresets);
    EXPECT_EQ(1u, current.mParamValues.size());
    EXPECT_EQ(1, mListener.mPresetChanges);
    EXPECT_EQ(1u, PresetLines("Convert Single On Slot 1 To Multi " + description, "notice"));
}
