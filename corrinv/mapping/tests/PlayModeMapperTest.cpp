/*
 * Checks one PlayModeMapper that serves four table indices: multi mode, split key, poly mode and
 * arpeggio mode. Values are set through the table, and the tests then look at the model's
 * settings, the module words derived from them and the notifications sent back to the table.
 * Settings affect one another, so most tests start from a new PlayRig, whose untouched settings
 * are multi 0, poly 3, arpeggio 0 and split key 60.
 */
#include "mapping/PlayModeMapper.h"
#include "ModelMapperRig.h"

#include <gtest/gtest.h>

namespace Quindel::Processor::test
{
namespace
{

// Module instance numbers for Word: kMult is read in program 0, kPgHd in program 1.
constexpr int kMult = 33, kPgHd = 27;

struct PlayRig : ModelMapperRig
{
    PlayRig() { mapper = Store(new PlayModeMapper(&table, &model), {971, 972, 973, 974}); }
    PlayModeMapper* mapper;
};

struct PlayCase
{
    int index;
    float value;
    int multi, poly, arpeggio, split; // the model's settings afterwards
    float readBack;
    // Compared as a whole, so the order of the notifications counts as well as their number.
    std::vector<std::pair<int, float>> told;
};

TEST(PlayModeMapper, ModesReachTheModelAndTellTheirNeighbours)
{
    // Mode values span 0..1: 971 has modes 0 to 2, so 0.74 * 2 = 1.48 selects mode 1 and reads
    // back as 0.5. The split key is a plain key number that loses its fraction. Setting the
    // arpeggio also takes the poly mode from 3 to 0.
    const std::vector<PlayCase> cases = {
        {971, 0.5f, 1, 3, 0, 60, 0.5f, {{973, -1.0f}, {974, -1.0f}}},
        {971, 0.74f, 1, 3, 0, 60, 0.5f, {{973, -1.0f}, {974, -1.0f}}},
        {971, 1.0f, 2, 3, 0, 60, 1.0f, {{973, -1.0f}, {974, -1.0f}}},
        {972, 64.7f, 0, 3, 0, 64, 64.0f, {}},
        {973, 0.25f, 0, 1, 0, 60, 0.25f, {{974, -1.0f}}},
        {973, 0.0f, 0, 0, 0, 60, 0.0f, {{974, -1.0f}}},
        {974, 0.5f, 0, 0, 2, 60, 0.5f, {{973, -1.0f}}},
        {974, 1.0f, 0, 0, 4, 60, 1.0f, {{973, -1.0f}}},
    };
    for (const PlayCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        PlayRig rig;
        // Seeded before the set so that the last check can tell whether a notification of -1
        // overwrote it. A set of 973 itself replaces the seed, so those rows skip that check.
        rig.table.Cache(973, 0.75f);
        rig.table.SetValue(c.index, c.value);
        EXPECT_EQ(rig.model.GetMultiMode(), c.multi);
        EXPECT_EQ(rig.model.GetPolyMode(), c.poly);
        EXPECT_EQ(rig.model.GetArpeggioMode(), c.arpeggio);
        EXPECT_EQ(rig.model.GetSplitKey(), c.split);
        EXPECT_FLOAT_EQ(rig.mapper->GetValue(c.index), c.readBack);
        EXPECT_EQ(rig.table.notified, c.told);
        // A negative notification leaves the cache as it was.
        if (c.index != 973)
        {
            EXPECT_FLOAT_EQ(rig.table.GetCachedValue(973), 0.75f);
        }
    }
}

TEST(PlayModeMapper, PolyModeIsAppliedToThePartsVoiceAssignment)
{
    // Both modes run on one rig, so the second must replace the words the first left behind.
    PlayRig rig;
    rig.table.SetValue(973, 0.25f); // poly mode 1: one voice, play priority + 4
    EXPECT_EQ(rig.Word(1, kPgHd, 3), rig.model.GetPlayPriority() + 4);
    EXPECT_EQ(rig.Word(1, kPgHd, 15), 1);
    EXPECT_EQ(rig.Word(1, kPgHd, 17), 1);
    rig.table.SetValue(973, 0.5f); // poly mode 2: unison
    EXPECT_EQ(rig.Word(1, kPgHd, 3), 1);
    EXPECT_EQ(rig.Word(1, kPgHd, 15), rig.model.GetUnisonVoices());
    EXPECT_EQ(rig.Word(1, kPgHd, 17), rig.model.GetPolyphony());
}

TEST(PlayModeMapper, SplitModeDividesTheKeyboardAtTheSplitKey)
{
    // The key is set before the mode here. Split mode then gives one range 64..127 and the other
    // 0..63, so they meet without sharing a key.
    PlayRig rig;
    rig.table.SetValue(972, 64.7f);
    rig.table.SetValue(971, 1.0f);
    EXPECT_EQ(rig.Word(0, kMult, 15), 64);
    EXPECT_EQ(rig.Word(0, kMult, 16), 127);
    EXPECT_EQ(rig.Word(0, kMult, 25), 0);
    EXPECT_EQ(rig.Word(0, kMult, 26), 63);
    // In split mode a new key moves both edges at once, without setting 971 again.
    rig.table.SetValue(972, 48.0f);
    EXPECT_EQ(rig.Word(0, kMult, 15), 48);
    EXPECT_EQ(rig.Word(0, kMult, 26), 47);
}

TEST(PlayModeMapper, SplitKeyReadsAsANoteName)
{
    // The fraction is dropped first, then the octave is key / 12 - 1: 64 is 5 * 12 + 4, which
    // gives E4, and 11.9 becomes 11, B-1.
    const std::pair<float, const char*> cases[] = {
        {64.7f, "E4"}, {60.0f, "C4"}, {0.0f, "C-1"}, {61.0f, "C#4"}, {127.0f, "G9"}, {11.9f, "B-1"},
    };
    PlayRig rig;
    for (const auto& [key, name] : cases)
        EXPECT_EQ(Text(*rig.mapper, 972, key), name) << key;
    EXPECT_EQ(Text(*rig.mapper, 971, 0.5f), "0.500");
}

TEST(PlayModeMapper, IdsAndEmptyNames)
{
    PlayRig rig;
    const std::pair<int, const char*> ids[] = {
        {971, "MultiMod"}, {972, "SplitKey"}, {973, "PolyMod"}, {974, "ArpegMod"}, {975, ""}};
    for (const auto& [index, id] : ids)
    {
        EXPECT_EQ(Id(*rig.mapper, index), id);
        EXPECT_EQ(Name(*rig.mapper, index), "");
    }
    // Index 975 is not one of the mapper's own, so it has no value to give.
    EXPECT_FLOAT_EQ(rig.mapper->GetValue(975), kNoValue);
}

TEST(PlayModeMapper, HostileValuesSelectOnlyListedModes)
{
    for (float value : HostileValues())
    {
        SCOPED_TRACE(value);
        PlayRig rig;
        // The rig is kept across the four sets, and each set is followed by checks of all three
        // modes, since setting one can change another.
        for (int index : {971, 973, 974, 972})
        {
            rig.table.SetValue(index, value);
            EXPECT_GE(rig.model.GetMultiMode(), 0);
            EXPECT_LE(rig.model.GetMultiMode(), 2);
            EXPECT_GE(rig.model.GetPolyMode(), 0);
            EXPECT_LE(rig.model.GetPolyMode(), 4);
            EXPECT_GE(rig.model.GetArpeggioMode(), 0);
            EXPECT_LE(rig.model.GetArpeggioMode(), 4);
            const juce::String name = Text(*rig.mapper, 972, value);
            EXPECT_FALSE(name.isEmpty());
        }
    }
}

} // namespace
} // namespace Quindel::Processor::test
