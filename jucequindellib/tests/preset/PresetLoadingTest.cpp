/*
 * Drives the preset manager through applying, loading and recording presets, then checks its
 * current preset, the parameter values, the listener's counts and the log. Applying changes only
 * the current preset data and notifies the listener; loading also pushes values into the declared
 * parameters. Many tests hold a reference to the manager's current preset, so they see each change
 * in place. Slots count from 1 when applying, with 0 for the whole preset, but from 0 when an
 * identifier is recorded on a slot.
 */
#include "PresetManagerTestSupport.h"

#include "Preset/IPresetParamWrapper.h"

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
// Declares three parameters at 0.5, so a value still at 0.5 shows that nothing was loaded into it.
// "Voice2_Cutoff" belongs to part 1; "_Slot2_Gain" belongs to part 0 despite its name.
class PresetLoading : public PresetManagerTest
{
protected:
    PresetLoading()
    {
        Declare(1, "Cutoff", 0, 0.5f);
        Declare(2, "Voice2_Cutoff", 1, 0.5f);
        Declare(3, "_Slot2_Gain", 0, 0.5f);
    }
};

// "Drive" is not among the declared parameters; applying must still carry it along as preset data.
PresetData MakeSingle(const std::string& name, std::int32_t instrumentId)
{
    PresetData single;
    single.mId = MakeId(name, instrumentId);
    single.mParamValues = {{"Cutoff", 0.2f}, {"Drive", 0.6f}};
    single.mTextValues = {{"Wave", "saw"}};
    return single;
}
} // namespace

TEST_F(PresetLoading, ApplyPresetDataCases)
{
    PresetData twoChildren = MakeSingle("Pair", 13);
    twoChildren.mSlotPresets = {MakeId("A", 13), MakeId("B", 13)};
    PresetData twoChildrenApplied = twoChildren;
    // The source has two children but no parts lists. Applying it must add an empty list for each
    // child, keeping the two vectors the same length.
    twoChildrenApplied.mSlotPresetLists = {{}, {}};

    PresetData multi;
    multi.mId = MakeId("Duo", 1, 1);
    multi.mSlotPresets = {MakeId("Lead", 7), MakeId("Bass", 4)};
    multi.mSlotPresetLists = {{}, {MakeId("Sub", 4)}};
    multi.mParamValues = {{"_Slot2_Gain", 0.9f}};
    multi.mTextValues = {{"_Slot2_Name", "bass"}};
    // The old single, moved into slot 2 and removed again, then slot 2 of the multi.
    PresetData slot2Applied;
    slot2Applied.mId = MakeId("Old", 7, 1);
    // The result keeps the old name but becomes a multi, with instrument 1 and mode 1. Slot 1 is
    // left as an empty identifier, and the old single's own values are gone.
    slot2Applied.mId.mInstrumentId = 1;
    slot2Applied.mSlotPresets = {PresetDataId(), MakeId("Bass", 4)};
    slot2Applied.mSlotPresetLists = {{}, {MakeId("Sub", 4)}};
    slot2Applied.mParamValues = {{"_Slot2_Gain", 0.9f}};
    slot2Applied.mTextValues = {{"_Slot2_Name", "bass"}};

    struct Case
    {
        const char* mName;
        PresetData mPreset;
        unsigned mSlot;
        PresetData mExpected;
        bool mModifiedAfter;
    };
    const Case cases[] = {
        {"slot 0 gets one parts list per child", twoChildren, 0, twoChildrenApplied, false},
        {"a single on slot 1 replaces the preset", MakeSingle("New", 4), 1, MakeSingle("New", 4), false},
        {"slot 2 of a multi onto a single", multi, 2, slot2Applied, true},
    };
    for (const Case& row : cases)
    {
        mManager.GetCurrentPresetData() = MakeSingle("Old", 7);
        // Starting each row as modified makes the flag's result meaningful: replacing the whole
        // preset clears it, while taking one slot into a multi leaves it set.
        mManager.SetModified(true);
        mListener.mPresetChanges = 0;
        mManager.ApplyPresetData(row.mPreset, row.mSlot);
        EXPECT_EQ(row.mExpected, mManager.GetCurrentPresetData()) << row.mName;
        EXPECT_EQ(row.mModifiedAfter, mManager.IsModified()) << row.mName;
        EXPECT_EQ(1, mListener.mPresetChanges) << row.mName;
    }
}

TEST_F(PresetLoading, ASlotOfAMultiOntoAMultiKeepsTheOtherSlot)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakeId("Mine", 1, 1);
    current.mSlotPresets = {MakeId("Keys", 6), MakeId("Pad", 5)};
    current.mSlotPresetLists = {{MakeId("K", 6)}, {}};
    current.mParamValues = {{"_Slot1_Cutoff", 0.1f}, {"_Slot2_Cutoff", 0.2f}};
    PresetData other;
    other.mId = MakeId("Theirs", 1, 1);
    other.mSlotPresets = {MakeId("Lead", 7)};
    other.mSlotPresetLists = {{MakeId("L", 7)}};
    other.mParamValues = {{"_Slot1_Cutoff", 0.7f}};
    // Only slot 1's child, its parts list and the values prefixed "_Slot1_" are taken over. "Pad"
    // and the slot 2 value of 0.2 must survive.
    mManager.ApplyPresetData(other, 1);
    EXPECT_EQ("Mine", current.mId.mName);
    EXPECT_EQ((std::vector<PresetDataId>{MakeId("Lead", 7), MakeId("Pad", 5)}), current.mSlotPresets);
    EXPECT_EQ((std::vector<std::vector<PresetDataId>>{{MakeId("L", 7)}, {}}), current.mSlotPresetLists);
    EXPECT_EQ((std::map<std::string, float>{{"_Slot1_Cutoff", 0.7f}, {"_Slot2_Cutoff", 0.2f}}), current.mParamValues);

    // Slot 2 of a one-child multi has no child to take; its values still come.
    PresetData short2 = other;
    short2.mParamValues = {{"_Slot2_Cutoff", 0.4f}};
    mManager.ApplyPresetData(short2, 2);
    EXPECT_EQ(PresetDataId(), current.mSlotPresets[1]);
    EXPECT_FLOAT_EQ(0.4f, current.mParamValues.at("_Slot2_Cutoff"));
    // One notification for each of the two applies.
    EXPECT_EQ(2, mListener.mPresetChanges);
}

TEST_F(PresetLoading, LoadPresetPushesTheValuesThenAppliesThePreset)
{
    PresetData preset;
    preset.mId = MakeId("Wide", 13);
    preset.mSlotPresets = {MakeId("Part", 13)};
    preset.mParamValues = {{"Cutoff", 0.25f}, {"Voice2_Cutoff", 0.75f}};
    EXPECT_TRUE(mManager.LoadPreset(preset, 0));
    EXPECT_FLOAT_EQ(0.25f, Value(1));
    // Slot 0 loads all parts, so the parameter of part 1 is reached as well. "_Slot2_Gain" is not
    // in the preset and keeps its 0.5.
    EXPECT_FLOAT_EQ(0.75f, Value(2));
    EXPECT_FLOAT_EQ(0.5f, Value(3));
    EXPECT_EQ("Wide", mManager.GetCurrentPresetData().mId.mName);
    EXPECT_EQ(1, mListener.mPresetChanges);
    const std::string label =
        "IPresetManager: Load Preset " + preset.ToString() + "\n Single - " + preset.mSlotPresets[0].ToString() + " : ";
    EXPECT_EQ(1u, mLog.Matching({"| timing", label}).size());
}

TEST_F(PresetLoading, LoadPresetRefusesAPresetWithoutNameOrBank)
{
    mManager.GetCurrentPresetData().mId = MakeId("Current", 7);
    // Either missing half is enough for a refusal. The checks after the loop show that it comes
    // before any value, the current preset, the listener or the timing log is touched.
    for (const auto& [name, pack] : {std::pair<const char*, const char*>{"Named", ""}, {"", "Pads"}})
    {
        PresetData preset;
        preset.mId = MakeId(name, 7);
        preset.mId.mPack = pack;
        preset.mParamValues = {{"Cutoff", 0.9f}};
        EXPECT_FALSE(mManager.LoadPreset(preset, 0)) << name << "/" << pack;
        EXPECT_EQ(
            1u, PresetLines("can not load a preset that has no bank nor preset name : " + preset.ToString(), "error"));
    }
    EXPECT_FLOAT_EQ(0.5f, Value(1));
    EXPECT_EQ("Current", mManager.GetCurrentPresetData().mId.mName);
    EXPECT_EQ(0, mListener.mPresetChanges);
    EXPECT_TRUE(mLog.Matching({"| timing"}).empty());
}

TEST_F(PresetLoading, ASingleOfTheMultiInstrumentLoadsTheIdsOfSlotZero)
{
    PresetData preset;
    preset.mId = MakeId("Lone", 1);
    preset.mParamValues = {{"_Slot2_Gain", 0.1f}};
    // "_Slot2_Gain" is declared on part 0, so it is reached although slot 2 is asked for;
    // instrument 1 is the one the multis here use.
    EXPECT_TRUE(mManager.GetPresetParamWrapper()->LoadAllParams(preset, 2));
    EXPECT_FLOAT_EQ(0.1f, Value(3));
}

TEST_F(PresetLoading, LoadPresetIdOnSlotWithoutControllerRecordsTheIdOnly)
{
    PresetData& current = mManager.GetCurrentPresetData();
    current.mId = MakeId("Parts", 13, 1);
    current.mSlotPresets = {MakeId("P1", 13), MakeId("P2", 13)};
    mManager.SetCurrentSlot(0);
    const PresetDataId loaded = MakeId("Stored", 13);
    EXPECT_TRUE(mManager.LoadPresetIdOnSlot(loaded, 1));
    // Slot 1 replaces the second child here, since this call counts slots from 0. Only the
    // identifier is recorded; the parameter values stay at 0.5.
    EXPECT_EQ((std::vector<PresetDataId>{MakeId("P1", 13), loaded}), current.mSlotPresets);
    EXPECT_FLOAT_EQ(0.5f, Value(1));
    EXPECT_FLOAT_EQ(0.5f, Value(2));
    // The empty preset has no part prefix.
    EXPECT_EQ(1u, PresetLines("Cannot convert slot when no instrument specified - ", "error"));
    // Loading is switched on and off again even though no values were loaded, so the two calls
    // stay paired.
    EXPECT_EQ((std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}), mManager.mLoading);

    // A part beyond the children: nothing recorded, still true.
    EXPECT_TRUE(mManager.LoadPresetIdOnSlot(MakeId("Far", 13), 5));
    EXPECT_EQ(2u, current.mSlotPresets.size());
    EXPECT_EQ(loaded, current.mSlotPresets[1]);
    EXPECT_EQ(0, mListener.mPresetChanges);
}
