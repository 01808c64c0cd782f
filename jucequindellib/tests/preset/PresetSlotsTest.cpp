/*
 * Covers the operations that move a preset's values between slots and parts by rewriting the
 * prefix of their keys, and the queries about which instrument sits on a slot. Slots of a multi
 * count from 1, with 0 meaning the preset itself, whereas MoveSlotParameters counts parts from 0.
 * Ids, child lists and prefixed values describe the same slot in three places, so an operation
 * must change them together. The static operations work on the preset passed in and answer false,
 * with a log line and no change, when they refuse.
 */
#include "PresetManagerTestSupport.h"

#include "Preset/PresetPrefixes.h"

#include <functional>

using namespace Quindel::JuceQuindelLib;
using namespace Quindel::JuceQuindelLib::Testing;

namespace
{
using PresetSlots = PresetManagerTest;

// Holds two parts with prefixes and a Gain without one, so a move can show what happens to the
// moved part, the other part and the shared value.
PresetData MakeVoices()
{
    PresetData preset;
    preset.mId = MakeId("Brass", 13);
    preset.mParamValues = {{"Voice1_Cutoff", 0.1f}, {"Voice1_Reso", 0.2f}, {"Voice2_Cutoff", 0.3f}, {"Gain", 0.4f}};
    preset.mTextValues = {{"Voice1_Wave", "saw"}, {"Voice2_Wave", "sine"}};
    return preset;
}

// The slots differ in instrument, number of children and number of values, so mixing them up
// cannot go unnoticed.
PresetData MakeMultiWithValues()
{
    PresetData multi;
    multi.mId = MakeId("Duo", 1, 1);
    multi.mSlotPresets = {MakeId("Lead", 7), MakeId("Bass", 4)};
    multi.mSlotPresetLists = {{MakeId("L1", 7)}, {MakeId("B1", 4), MakeId("B2", 4)}};
    multi.mParamValues = {{"_Slot1_Cutoff", 0.1f}, {"_Slot2_Cutoff", 0.2f}, {"_Slot2_Reso", 0.3f}};
    multi.mTextValues = {{"_Slot1_Wave", "saw"}, {"_Slot2_Wave", "sine"}};
    return multi;
}
} // namespace

TEST(PresetPrefixes, SlotsAndParts)
{
    struct Case
    {
        // Counts from 1 and appears in the prefix as it is: 3 on instrument 13 gives Voice3_.
        unsigned mN;
        std::int32_t mInstrument;
        const char* mPrefix;
    };
    // The word depends on the instrument. Instrument 1 uses the slot prefix, and ids without
    // parts, among them 0 and 25, give an empty one.
    for (const Case& row : {Case{3, 13, "Voice3_"}, Case{1, 4, "Patch1_"}, Case{2, 7, "PROG2_"}, Case{2, 1, "_Slot2_"},
                            Case{1, 6, ""}, Case{1, 0, ""}, Case{1, 25, ""}, Case{12, 13, "Voice12_"}})
        EXPECT_EQ(row.mPrefix, GetPartPrefix(row.mN, row.mInstrument)) << row.mN << "/" << row.mInstrument;
    // Slot 0 is the whole preset, so its keys carry no prefix.
    EXPECT_EQ("", GetSlotPrefix(0));
    EXPECT_EQ("_Slot1_", GetSlotPrefix(1));
    EXPECT_EQ("_Slot12_", GetSlotPrefix(12));
    EXPECT_EQ("Multi", GetSingleOrMultiText(true));
    EXPECT_EQ("Single", GetSingleOrMultiText(false));
}

TEST_F(PresetSlots, MoveSlotParametersKeepsOnlyTheMovedPart)
{
    PresetData preset = MakeVoices();
    // Parts count from 0 here: 0 to 2 turns Voice1_ into Voice3_. The values of Voice2_ and the
    // unprefixed Gain are dropped, so the result holds the moved part alone.
    EXPECT_TRUE(PresetData::MoveSlotParameters(preset, 0, 2));
    EXPECT_EQ((std::map<std::string, float>{{"Voice3_Cutoff", 0.1f}, {"Voice3_Reso", 0.2f}}), preset.mParamValues);
    EXPECT_EQ((std::map<std::string, std::string>{{"Voice3_Wave", "saw"}}), preset.mTextValues);
    EXPECT_EQ(MakeId("Brass", 13), preset.mId);
}

TEST_F(PresetSlots, RemoveSlotEmptiesOneSlotAndKeepsTheCount)
{
    PresetData multi = MakeMultiWithValues();
    EXPECT_TRUE(PresetData::RemoveSlot(multi, 1));
    // An empty id takes the place of the removed one. If the entry were erased, Bass would become
    // slot 1 while its values still said _Slot2_.
    EXPECT_EQ((std::vector<PresetDataId>{PresetDataId(), MakeId("Bass", 4)}), multi.mSlotPresets);
    EXPECT_TRUE(multi.mSlotPresetLists[0].empty());
    EXPECT_EQ(2u, multi.mSlotPresetLists[1].size());
    EXPECT_EQ((std::map<std::string, float>{{"_Slot2_Cutoff", 0.2f}, {"_Slot2_Reso", 0.3f}}), multi.mParamValues);
    EXPECT_EQ((std::map<std::string, std::string>{{"_Slot2_Wave", "sine"}}), multi.mTextValues);
}

TEST_F(PresetSlots, ASingleOntoSlotTwoAndBackIsTheSameSingle)
{
    PresetData single = MakeVoices();
    single.mSlotPresets = {MakeId("Part", 13)};
    PresetData multi = single;
    // Slot 1 is filled with an empty id so that the single really lands on slot 2. Its own
    // children move one level down, into the child list of that slot.
    EXPECT_TRUE(PresetData::ConvertSingleToMulti(multi, 2, 1));
    EXPECT_EQ((std::vector<PresetDataId>{PresetDataId(), single.mId}), multi.mSlotPresets);
    EXPECT_EQ((std::vector<std::vector<PresetDataId>>{{}, {MakeId("Part", 13)}}), multi.mSlotPresetLists);
    EXPECT_EQ(1, multi.mId.mInstrumentId);
    EXPECT_EQ(1, multi.mId.mMode);
    EXPECT_EQ("Brass", multi.mId.mName);
    for (const auto& [key, value] : multi.mParamValues)
        EXPECT_EQ(0u, key.rfind("_Slot2_", 0)) << key;
    EXPECT_EQ(single.mParamValues.size(), multi.mParamValues.size());
    // The slot prefix goes in front of the part prefix and does not replace it, which is what lets
    // the extraction restore Voice2_Wave.
    EXPECT_EQ("sine", multi.mTextValues.at("_Slot2_Voice2_Wave"));

    EXPECT_TRUE(PresetData::ExtractSlotToSingle(multi, 2));
    PresetData expected = single;
    // The one difference after the round trip: the single had no child lists, and the empty list
    // of slot 1 is left over from the multi.
    expected.mSlotPresetLists = {{}};
    EXPECT_EQ(expected, multi);
}

TEST_F(PresetSlots, ExtractSlotToSingleOfTheFirstSlot)
{
    PresetData multi = MakeMultiWithValues();
    EXPECT_TRUE(PresetData::ExtractSlotToSingle(multi, 1));
    // The slot's id replaces that of the multi, name and instrument included, so nothing of Duo
    // remains in it.
    EXPECT_EQ(MakeId("Lead", 7), multi.mId);
    EXPECT_EQ(std::vector<PresetDataId>{MakeId("L1", 7)}, multi.mSlotPresets);
    // The lists at the front are kept, cut to the new number of children.
    EXPECT_EQ((std::vector<std::vector<PresetDataId>>{{MakeId("L1", 7)}}), multi.mSlotPresetLists);
    EXPECT_EQ((std::map<std::string, float>{{"Cutoff", 0.1f}}), multi.mParamValues);
    EXPECT_EQ((std::map<std::string, std::string>{{"Wave", "saw"}}), multi.mTextValues);
}

TEST_F(PresetSlots, RefusalsLogTheirLineAndChangeNothing)
{
    const PresetData voices = MakeVoices();
    const PresetData multi = MakeMultiWithValues();
    PresetData single = MakeMultiWithValues();
    // Still instrument 1 with two children, but no longer a multi, so the mode alone causes the
    // refusal for slot 2.
    single.mId.mMode = 0;
    struct Case
    {
        // Only the fixed part of the message; where it ends in a dash, the text of the preset
        // follows in the log.
        const char* mLine;
        const char* mLevel;
        PresetData mPreset;
        std::function<bool(PresetData&)> mOperation;
    };
    const Case cases[] = {
        {"Cannot convert slot 0 (Not supported) - ", "info", multi,
         [](PresetData& p) { return PresetData::ExtractSlotToSingle(p, 0); }},
        {"Can convert ONLY tonarium - ", "error", voices,
         [](PresetData& p) { return PresetData::ExtractSlotToSingle(p, 1); }},
        {"Cannot convert slot 2 as the current slot is a Single - ", "error", single,
         [](PresetData& p) { return PresetData::ExtractSlotToSingle(p, 2); }},
        {"Trying to extract slot 3 to single when preset only has 2 children - ", "error", multi,
         [](PresetData& p) { return PresetData::ExtractSlotToSingle(p, 3); }},
        {"Cannot load a preset on slot 0 ", "info", voices,
         [](PresetData& p) { return PresetData::ConvertSingleToMulti(p, 0, 1); }},
        {"Cannot convert on slot bigger than 2 (tonarium slots nb)", "error", voices,
         [](PresetData& p) { return PresetData::ConvertSingleToMulti(p, 3, 1); }},
        {"Do not convert when src and dest are identical", "info", voices,
         [](PresetData& p) { return PresetData::MoveSlotParameters(p, 1, 1); }},
        {"Cannot convert slot when no instrument specified - ", "error", PresetData(),
         [](PresetData& p) { return PresetData::MoveSlotParameters(p, 0, 1); }},
        {"This preset is a Single - cannot remove slot - ", "error", multi,
         [](PresetData& p) { return PresetData::RemoveSlot(p, 0); }},
        {"Can remove slot ONLY on tonarium - ", "error", voices,
         [](PresetData& p) { return PresetData::RemoveSlot(p, 1); }},
        {"Trying to remove slot 3 when preset only has 2 children - ", "error", multi,
         [](PresetData& p) { return PresetData::RemoveSlot(p, 3); }},
    };
    for (const Case& row : cases)
    {
        // The operation works on a copy, so the row keeps the preset as it was for the comparison
        // after the refusal.
        PresetData preset = row.mPreset;
        EXPECT_FALSE(row.mOperation(preset)) << row.mLine;
        EXPECT_EQ(row.mPreset, preset) << row.mLine;
        // The rows share one log, so their texts must differ from each other for the count to stay
        // at one.
        EXPECT_EQ(1u, PresetLines(row.mLine, row.mLevel)) << row.mLine;
    }
}

TEST_F(PresetSlots, InstrumentsOfSlots)
{
    const PresetData multi = MakeMultiWithValues();
    EXPECT_EQ(1, multi.GetInstrumentOnSlot(0));
    EXPECT_EQ(7, multi.GetInstrumentOnSlot(1));
    EXPECT_EQ(4, multi.GetInstrumentOnSlot(2));
    // Slot 3 of a preset with two slots answers 0, the id for no instrument, and logs at info
    // level only.
    EXPECT_EQ(0, multi.GetInstrumentOnSlot(3));
    EXPECT_EQ(1u, PresetLines("Cannot get instrument on slot 3 - only 2 slots availables", "info"));

    // A preset of instrument 1 answers with the instrument of its first child, here 7, while
    // others answer with their own.
    EXPECT_EQ(7, multi.GetInstrument());
    EXPECT_EQ(13, MakeVoices().GetInstrument());
    // Without children there is no instrument to answer with, so the result is 0 and an error is
    // logged.
    PresetData empty;
    empty.mId = MakeId("Hollow", 1, 1);
    EXPECT_EQ(0, empty.GetInstrument());
    EXPECT_EQ(1u, PresetLines("This preset is a Single of Tonarium, it should have children - ", "error"));
}

TEST_F(PresetSlots, MergeAndDescriptions)
{
    PresetData destination = MakeVoices();
    PresetData source;
    source.mId = MakeId("Other", 4);
    source.mParamValues = {{"Gain", 0.9f}, {"New", 0.8f}};
    source.mTextValues = {{"Voice1_Wave", "square"}};
    // The source wins where both have a key: Gain goes from 0.4 to 0.9. Keys known to one side
    // only are kept or added, and the id of the destination stays.
    PresetData::MergeParameters(destination, source);
    EXPECT_FLOAT_EQ(0.9f, destination.mParamValues.at("Gain"));
    EXPECT_FLOAT_EQ(0.8f, destination.mParamValues.at("New"));
    EXPECT_FLOAT_EQ(0.1f, destination.mParamValues.at("Voice1_Cutoff"));
    EXPECT_EQ("square", destination.mTextValues.at("Voice1_Wave"));
    EXPECT_EQ(MakeId("Brass", 13), destination.mId);

    const PresetData multi = MakeMultiWithValues();
    // Each child adds a line of its own after the text of the preset, in slot order.
    EXPECT_EQ(multi.ToString() + "\n Single - " + multi.mSlotPresets[0].ToString() + "\n Single - " +
                  multi.mSlotPresets[1].ToString(),
              multi.ToStringWithChildren());
    EXPECT_NE(std::string::npos, multi.ToString().find(" m : Multi "));
}
