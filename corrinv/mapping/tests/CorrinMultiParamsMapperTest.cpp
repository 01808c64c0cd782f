/*
 * Checks the mapper for the settings that lie outside the two part blocks, among them volume,
 * balance, tuning, holds, voice counts, pitch wheel and test tone. Each test builds a rig, sets
 * normalised values through the table, and then looks at what the mapper reads back, at the text
 * it shows, or at the state the model or kernel ended up in. Asking the mapper directly shows its
 * own answer, without the table's cached value standing in for it. Tests that set tuning, detune
 * or the test tone start the kernel first, because those settings land there.
 */
#include "mapping/CorrinMultiParamsMapper.h"
#include "ModelMapperRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::Processor::test
{
namespace
{

// Module instance whose words are read back for volume (word 28) and balance (words 7 and 11).
constexpr int kMixer = 34;

// Registers one mapper object under all 17 indices and keeps the pointer that Store returns, so a
// test can question the mapper past the table's cache. This happens in the constructor body
// because the mapper takes the addresses of the model and table, which the base class has built by
// then.
struct MultiRig : ModelMapperRig
{
    explicit MultiRig(Kernel withKernel = Kernel::None) : ModelMapperRig(withKernel)
    {
        mapper = Store(new CorrinMultiParamsMapper(&model, &table),
                       {184, 185, 187, 188, 234, 235, 976, 977, 978, 979, 1010, 1012, 1025, 1026, 1027, 1028, 1029});
    }
    CorrinMultiParamsMapper* mapper;
};

// What one value set at one index does to the model or the kernel, and what reads back.
struct MultiCase
{
    int index;
    float value;
    // Differs from value where a setting has fewer steps than the control: 0.3 at index 977
    // selects 3 voices, the middle choice of 2, 3 and 4, and so reads back as 0.5.
    float readBack;
    const char* text;
};

TEST(CorrinMultiParamsMapper, SettingsReadBackWithTheirTexts)
{
    // The tuning rows fit 427 + 26 * value, so 0.5 gives 440 Hz. The pitch wheel texts fit (value
    // - 0.5) * 200 percent, so 0.25 shows -50%. The switch at 1012 answers 0.75 for on and 0.25
    // for off.
    const MultiCase cases[] = {
        {184, 0.5f, 0.5f, "0.500"},     {185, 0.25f, 0.25f, "0.250"},   {185, 0.75f, 0.75f, "0.750"},
        {187, 0.5f, 0.5f, "440.00 Hz"}, {187, 0.0f, 0.0f, "427.00 Hz"}, {187, 1.0f, 1.0f, "453.00 Hz"},
        {188, 0.05f, 0.05f, "0.050"},   {188, 1.0f, 1.0f, "1.000"},     {976, 0.5f, 0.5f, "0.500"},
        {976, 1.0f, 1.0f, "1.000"},     {977, 0.3f, 0.5f, "0.300"},     {977, 1.0f, 1.0f, "1.000"},
        {978, 0.5f, 0.5f, "+0%"},       {978, 0.0f, 0.0f, "-100%"},     {978, 1.0f, 1.0f, "+100%"},
        {978, 0.25f, 0.25f, "-50%"},    {1010, 1.0f, 1.0f, "1.000"},    {1010, 0.0f, 0.0f, "0.000"},
        {1010, 0.5f, 0.5f, "0.500"},    {1012, 1.0f, 0.75f, "1.000"},   {1012, 0.0f, 0.25f, "0.000"},
    };
    MultiRig rig(MultiRig::Kernel::Started);
    for (const MultiCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        rig.table.SetValue(c.index, c.value);
        EXPECT_NEAR(rig.mapper->GetValue(c.index), c.readBack, 1e-5f);
        // The text comes from the value passed in, not from the read-back: index 977 shows 0.300
        // although it reads back 0.5.
        EXPECT_EQ(Text(*rig.mapper, c.index, c.value), c.text);
    }
}

TEST(CorrinMultiParamsMapper, ContinuousSettingsRoundTripOnAGrid)
{
    // Detune goes through a level in decibels and back, the others through words or floats.
    const std::pair<int, float> tolerances[] = {
        {184, kWordStep}, {185, kWordStep}, {187, 1e-5f}, {188, 1e-4f}, {978, 1e-6f}};
    MultiRig rig(MultiRig::Kernel::Started);
    for (const auto& [index, tolerance] : tolerances)
        for (float value : UnitGrid())
        {
            rig.table.SetValue(index, value);
            // Volume and balance are rounded to whole module words, so they may miss by a word
            // step, while the pitch wheel has the tightest tolerance.
            EXPECT_NEAR(rig.mapper->GetValue(index), value, tolerance) << index << " " << value;
        }
}

TEST(CorrinMultiParamsMapper, SettingsReachModelAndKernel)
{
    MultiRig rig(MultiRig::Kernel::Started);
    rig.table.SetValue(187, 0.0f);
    EXPECT_FLOAT_EQ(rig.kernel->GetMasterTune(), 427.0f);
    rig.table.SetValue(187, 1.0f);
    EXPECT_FLOAT_EQ(rig.kernel->GetMasterTune(), 453.0f);
    rig.table.SetValue(187, 0.5f);
    EXPECT_FLOAT_EQ(rig.kernel->GetMasterTune(), 440.0f);

    rig.table.SetValue(188, 0.05f);
    EXPECT_NEAR(rig.kernel->GetMasterDetune(), 0.05f, 1e-5f);

    // A full-scale word is 16384, so 0.5 becomes 8192.
    rig.table.SetValue(184, 0.5f);
    EXPECT_EQ(rig.Word(0, kMixer, 28), 8192);
    // Balance is spread over two words: at 0.25 one stays full at 16384 while the other drops to
    // half.
    rig.table.SetValue(185, 0.25f);
    EXPECT_EQ(rig.Word(0, kMixer, 7), 8192);
    EXPECT_EQ(rig.Word(0, kMixer, 11), 16384);

    rig.table.SetValue(1010, 1.0f);
    EXPECT_EQ(rig.model.GetPolyphony(), 32);
    rig.table.SetValue(1010, 0.0f);
    EXPECT_EQ(rig.model.GetPolyphony(), 2);
    rig.table.SetValue(977, 0.3f);
    EXPECT_EQ(rig.model.GetUnisonVoices(), 3);
    rig.table.SetValue(976, 0.5f);
    EXPECT_EQ(rig.model.GetPlayPriority(), 1);
    // The switch point lies above 0.5: 0.6 turns the tone on and exactly 0.5 turns it off.
    rig.table.SetValue(1012, 0.6f);
    EXPECT_TRUE(rig.kernel->IsTestTone());
    rig.table.SetValue(1012, 0.5f);
    EXPECT_FALSE(rig.kernel->IsTestTone());

    rig.model.posted.clear();
    rig.table.SetValue(978, 0.25f);
    EXPECT_FLOAT_EQ(rig.model.GetPitchWheel(), 0.25f);
}

TEST(CorrinMultiParamsMapper, HoldCouplesThePartsOnlyInLayerMode)
{
    {
        MultiRig rig;
        rig.table.Cache(971, 0.5f); // layer mode
        rig.table.SetValue(234, 1.0f);
        EXPECT_TRUE(rig.model.IsHold(0));
        EXPECT_TRUE(rig.model.IsHold(1));
        // Only the partner index is notified; the index being set gets no echo of its own change.
        ASSERT_EQ(rig.table.notified.size(), 1u);
        EXPECT_EQ(rig.table.notified[0], std::make_pair(235, 1.0f));
        EXPECT_FLOAT_EQ(rig.table.GetCachedValue(235), 1.0f);
        // A hold switch answers with one of two levels, 0.75 for held and 0.25 for released,
        // rather than with the value set.
        EXPECT_FLOAT_EQ(rig.mapper->GetValue(234), 0.75f);
        EXPECT_FLOAT_EQ(rig.mapper->GetValue(235), 0.75f);

        rig.table.SetValue(235, 0.0f);
        EXPECT_FALSE(rig.model.IsHold(0));
        EXPECT_FALSE(rig.model.IsHold(1));
        EXPECT_EQ(rig.table.notified.back(), std::make_pair(234, 0.0f));
        EXPECT_FLOAT_EQ(rig.mapper->GetValue(234), 0.25f);
    }
    for (float multi : {0.0f, 1.0f})
    {
        SCOPED_TRACE(multi);
        MultiRig rig;
        rig.model.SetMultiMode(1); // the model's own setting does not count
        rig.table.Cache(971, multi);
        rig.table.SetValue(234, 1.0f);
        EXPECT_TRUE(rig.model.IsHold(0));
        EXPECT_FALSE(rig.model.IsHold(1));
        EXPECT_TRUE(rig.table.notified.empty());
    }
}

// The whole list of notifications is compared, so their order, 235 before 234, is part of the
// check. No mode is cached at 971 here: the pedal does not ask for layer mode first.
TEST(CorrinMultiParamsMapper, HoldPedalHoldsBothPartsAndTellsBothSwitches)
{
    MultiRig rig;
    rig.table.SetValue(979, 1.0f);
    EXPECT_TRUE(rig.model.IsHold(0));
    EXPECT_TRUE(rig.model.IsHold(1));
    EXPECT_FLOAT_EQ(rig.mapper->GetValue(979), 1.0f);
    const std::vector<std::pair<int, float>> told = {{235, 1.0f}, {234, 1.0f}};
    EXPECT_EQ(rig.table.notified, told);

    // The pedal's reading follows the hold state, not its own last value: 979 was last set to 1.0,
    // yet it reads 0 once this switch is released.
    rig.table.SetValue(234, 0.0f);
    EXPECT_FLOAT_EQ(rig.mapper->GetValue(979), 0.0f);
}

// For these indices the mapper returns kNoValue, which makes the table fall back to the value it
// cached. An index the mapper does not serve, such as 500, gets the same answer.
TEST(CorrinMultiParamsMapper, SpecialIndicesChangeNothingAndLeaveTheCacheToAnswer)
{
    MultiRig rig(MultiRig::Kernel::Started);
    for (int index = 1025; index <= 1029; ++index)
    {
        rig.table.SetValue(index, 0.7f);
        EXPECT_FLOAT_EQ(rig.mapper->GetValue(index), kNoValue);
        EXPECT_FLOAT_EQ(rig.table.GetValue(index), 0.7f);
    }
    EXPECT_TRUE(rig.model.posted.empty());
    EXPECT_FLOAT_EQ(rig.mapper->GetValue(500), kNoValue);
}

// Ids are compared letter by letter because saved records are matched by them. Index 186 lies
// between served indices but belongs to another mapper, so both strings must come back empty.
TEST(CorrinMultiParamsMapper, IdsAndNames)
{
    struct Row
    {
        int index;
        const char* id;
        const char* name;
    };
    const Row rows[] = {
        {184, "Volume", "Volume"},
        {185, "Balance", "Balance"},
        {187, "MasTune", "Master Tune"},
        {188, "MasDTune", "Detune"},
        {234, "PROG1_Hhold", "Hold"},
        {235, "PROG2_Hold", "Hold"},
        {976, "PlPrio", "PlPrio"},
        {977, "UniVPN", "UniVPN"},
        {978, "PWheel", "Pitch Wheel"},
        {979, "HoldPedal", "Hold Pedal"},
        {1010, "Polyphon", "Polyphon"},
        {1012, "A440on", "A440on"},
        {1025, "TOOLTIP_TEXT", "TOOLTIP_TEXT"},
        {1026, "TOOLTIP_UPDATE", "TOOLTIP_UPDATE"},
        {1027, "AFTERTOUCH", "AFTERTOUCH"},
        {1028, "PANIC", "PANIC"},
        {1029, "PresetLoading", "PresetLoading"},
        {186, "", ""},
    };
    MultiRig rig;
    for (const Row& row : rows)
    {
        EXPECT_EQ(Id(*rig.mapper, row.index), row.id) << row.index;
        EXPECT_EQ(Name(*rig.mapper, row.index), row.name) << row.index;
    }
}

TEST(CorrinMultiParamsMapper, HostileValuesStayInsideEverySetting)
{
    MultiRig rig(MultiRig::Kernel::Started);
    for (float value : HostileValues())
    {
        SCOPED_TRACE(value);
        // Index 1025 stands for the special group; its read-back is kNoValue, which must also
        // count as finite.
        for (int index : {184, 185, 187, 188, 234, 235, 976, 977, 978, 979, 1010, 1012, 1025})
        {
            rig.table.SetValue(index, value);
            const float read = rig.mapper->GetValue(index);
            EXPECT_TRUE(std::isfinite(read)) << index;
            Text(*rig.mapper, index, value);
        }
        // The ranges are checked after each value, so a bad setting cannot be hidden by the next
        // one.
        EXPECT_GE(rig.model.GetPolyphony(), 2);
        EXPECT_LE(rig.model.GetPolyphony(), 32);
        EXPECT_GE(rig.model.GetUnisonVoices(), 2);
        EXPECT_LE(rig.model.GetUnisonVoices(), 4);
        EXPECT_GE(rig.model.GetPlayPriority(), 0);
        EXPECT_LE(rig.model.GetPlayPriority(), 2);
        EXPECT_GE(rig.kernel->GetMasterTune(), 427.0f);
        EXPECT_LE(rig.kernel->GetMasterTune(), 453.0f);
        EXPECT_GE(rig.model.GetPitchWheel(), 0.0f);
        EXPECT_LE(rig.model.GetPitchWheel(), 1.0f);
    }
}

} // namespace
} // namespace Quindel::Processor::test
