/*
 * Checks the mappers that add and remove kernel connections and set their amounts. The tests build
 * a DoubleRig, write values through its table or straight to a mapper, then look at the amounts
 * held in programs 1 and 2, the commands the model posted and the value read back. Multi mode 0
 * confines the connection switches to program 1, while modes 1 and 2 make them reach both
 * programs. A switch adds its connection at amount 0 and then has the cached amount re-applied, so
 * several tests seed the amount index before turning the switch on.
 */
#include "ModelMapperRig.h"
#include "mapping/CorrinBendAmount.h"
#include "mapping/ParameterMapperDoubleConnectionAmount.h"
#include "mapping/ParameterMapperDoubleConnectionSwitch.h"
#include "mapping/ParameterMapperLFOButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::Processor::test
{
namespace
{

// The fields run source instance, output, a third number that is 0 in all these routes,
// destination instance and input, which is the order FindConnection takes them in after the
// program. kLfoVco2, for instance, leads from output 0 of instance 30 to input 0 of instance 3.
constexpr ConnectionRoute kBendVco1 = {1, 5, 0, 2, 0};
constexpr ConnectionRoute kBendVco2 = {1, 5, 0, 3, 0};
constexpr ConnectionRoute kBendVcf = {1, 5, 0, 5, 1};
constexpr ConnectionRoute kLfoVco1 = {30, 0, 0, 2, 0};
constexpr ConnectionRoute kLfoVco2 = {30, 0, 0, 3, 0};
constexpr ConnectionRoute kLfoVcf = {30, 0, 0, 5, 1};

// The multi rows of the bender and the second LFO, as the table builds them.
struct DoubleRig : ModelMapperRig
{
    explicit DoubleRig(int multiMode)
    {
        model.SetMultiMode(multiMode);
        // The last argument is the table index of the amount that gets re-applied once the switch
        // has added its connection, so it must match the index under which the amount mapper is
        // stored, here 238. The number before it, 160, ends up in the new connection's amount2.
        vco1Switch = Store(
            new ParameterMapperDoubleConnectionSwitchVCO("VCO1BndS", "x", &table, &model, kBendVco1, 160, 238), {236});
        vco2Switch = Store(
            new ParameterMapperDoubleConnectionSwitchVCO("VCO2BndS", "x", &table, &model, kBendVco2, 160, 238), {237});
        vcoBend = Store(new CorrinVCOBendAmount(&model), {238});
        vcfSwitch = Store(
            new ParameterMapperDoubleConnectionSwitchVCF("VCFBendS", "x", &table, &model, kBendVcf, 160, 240), {239});
        vcfBend = Store(new CorrinVCFBendAmount(&model), {240});
        lfoSwitch = Store(
            new ParameterMapper2DoubleConnectionSwitch("VCOLFOSw", "x", &table, &model, kLfoVco1, kLfoVco2, 114, 242),
            {241});
        lfoAmount =
            Store(new ParameterMapper2DoubleConnectionAmount("VCOLFOAm", "x", &model, kLfoVco1, kLfoVco2), {242});
        vcfLfoSwitch = Store(
            new ParameterMapperDoubleConnectionSwitchVCF("VCFLFOSw", "x", &table, &model, kLfoVcf, 147, 244), {243});
        vcfLfoAmount = Store(new ParameterMapperDoubleConnectionAmount("VCFLFOAm", "x", &model, kLfoVcf), {244});
        lfoButton = Store(new ParameterMapperLFOButton("LFOTrBtn", "x", &model), {245});
        // Drops whatever was posted during construction, because the tests compare the posted list
        // exactly and must see their own commands only.
        model.posted.clear();
    }
    ParameterMapper* vco1Switch;
    ParameterMapper* vco2Switch;
    CorrinVCOBendAmount* vcoBend;
    ParameterMapper* vcfSwitch;
    CorrinVCFBendAmount* vcfBend;
    ParameterMapper* lfoSwitch;
    ParameterMapper* lfoAmount;
    ParameterMapper* vcfLfoSwitch;
    ParameterMapper* vcfLfoAmount;
    ParameterMapper* lfoButton;
};

// The bend amount is rounded to a step of 1/24 and then cut down to a word where 16384 is full
// scale. 0.52 gives 12.48, so 12 semitones and 12/24 of 16384 = 8192; 0.03 gives 0.72, so 1
// semitone and 682.67, stored as 682; 0.02 gives 0.48 and falls to 0.
TEST(CorrinBendAmount, QuantisesToWholeSemitonesOfTwentyFour)
{
    const struct
    {
        float value;
        int word;
        const char* text;
    } cases[] = {
        {0.5f, 8192, "+/- 12 semi-tones"},  {0.52f, 8192, "+/- 12 semi-tones"}, {0.0f, 0, "+/- 0 semi-tones"},
        {1.0f, 16384, "+/- 24 semi-tones"}, {0.03f, 682, "+/- 1 semi-tones"},   {0.02f, 0, "+/- 0 semi-tones"},
    };
    DoubleRig rig(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        rig.table.SetValue(238, c.value);
        // On the first pass the filter connection does not exist yet, so this amount is only
        // remembered and arrives when index 239 is switched on below. On later passes the
        // connection is already there, as nothing in the loop removes it. The order of the two
        // writes therefore covers both ways an amount can reach the model.
        rig.table.SetValue(240, c.value);
        rig.table.SetValue(239, 1.0f); // the filter bend is off by default
        for (int prog : {1, 2})
        {
            EXPECT_EQ(rig.Amount(prog, kBendVco1), c.word);
            EXPECT_EQ(rig.Amount(prog, kBendVco2), c.word);
            EXPECT_EQ(rig.Amount(prog, kBendVcf), c.word);
        }
        EXPECT_FLOAT_EQ(rig.vcoBend->GetValue(238), c.word / 16384.0f);
        EXPECT_EQ(Text(*rig.vcoBend, 238, c.value), c.text);
        EXPECT_EQ(Text(*rig.vcfBend, 240, c.value), c.text);
    }
    // Every value reads back as its nearest whole semitone.
    for (float value : UnitGrid())
    {
        rig.table.SetValue(238, value);
        // Rounding to 24 steps moves a value by at most half a step, 1/48, and one word step more
        // is allowed for cutting the amount down to a whole word.
        EXPECT_NEAR(rig.vcoBend->GetValue(238), value, 1.0f / 48.0f + kWordStep) << value;
    }
    EXPECT_EQ(Id(*rig.vcoBend, 238), "VCOBndAm");
    EXPECT_EQ(Name(*rig.vcoBend, 238), "VCOBendAmt");
    EXPECT_EQ(Id(*rig.vcfBend, 240), "VCFBndAm");
    EXPECT_EQ(Name(*rig.vcfBend, 240), "VCFBendAmt");
}

TEST(DoubleConnectionSwitch, SingleModeTouchesProgramOneOnly)
{
    DoubleRig rig(0);
    rig.table.Cache(240, 0.5f);
    const int programTwoCount = rig.ConnectionCount(2);
    rig.table.SetValue(239, 1.0f);
    EXPECT_EQ(rig.Amount(1, kBendVcf), 8192); // added at 0, then the cached amount re-applied
    EXPECT_FALSE(rig.Amount(2, kBendVcf).has_value());
    EXPECT_EQ(rig.ConnectionCount(2), programTwoCount);
    EXPECT_EQ(rig.table.reapplied, std::vector<int>{240});
    EXPECT_FLOAT_EQ(rig.vcfSwitch->GetValue(239), 1.0f);
    const auto* added = rig.model.Connections(1)->ConnectionAt(rig.model.FindConnection(1, 1, 5, 0, 5, 1));
    EXPECT_EQ(added->amount2, 160);

    // Removal is confined to program 1 in the same way as adding: program 2 keeps its full-scale
    // 16384, while the switch, which reads program 1, reports off.
    rig.table.SetValue(236, 0.0f);
    EXPECT_FALSE(rig.Amount(1, kBendVco1).has_value());
    EXPECT_EQ(rig.Amount(2, kBendVco1), 16384);
    EXPECT_FLOAT_EQ(rig.vco1Switch->GetValue(236), 0.0f);
}

TEST(DoubleConnectionSwitch, BothPartsPlayingTouchesBothPrograms)
{
    for (int multiMode : {1, 2})
    {
        SCOPED_TRACE(multiMode);
        DoubleRig rig(multiMode);
        rig.table.Cache(240, 0.25f);
        rig.table.SetValue(239, 1.0f);
        EXPECT_EQ(rig.Amount(1, kBendVcf), 4096);
        EXPECT_EQ(rig.Amount(2, kBendVcf), 4096);
        // 0x0F adds a connection and 0x0D sets an amount. Both programs get their connection
        // before either gets its amount, since the amount is re-applied once, after the switch has
        // finished, and then goes to both programs itself.
        EXPECT_EQ(rig.PostedOpcodes(), (std::vector<int>{0x0F, 0x0F, 0x0D, 0x0D}));

        rig.model.posted.clear();
        rig.table.SetValue(237, 0.0f);
        EXPECT_FALSE(rig.Amount(1, kBendVco2).has_value());
        EXPECT_FALSE(rig.Amount(2, kBendVco2).has_value());
        EXPECT_EQ(rig.PostedOpcodes(), (std::vector<int>{0x10, 0x10}));
        // Switching on again adds at amount 0 and re-applies the cached amount.
        rig.table.Cache(238, 0.5f);
        rig.table.SetValue(237, 1.0f);
        EXPECT_EQ(rig.Amount(1, kBendVco2), 8192);
        EXPECT_EQ(rig.Amount(2, kBendVco2), 8192);
    }
}

TEST(DoubleConnectionSwitch, PairSwitchesBothConnectionsInOrder)
{
    DoubleRig rig(1);
    rig.table.Cache(242, 0.5f);
    rig.table.SetValue(241, 0.0f);
    for (int prog : {1, 2})
    {
        EXPECT_FALSE(rig.Amount(prog, kLfoVco1).has_value());
        EXPECT_FALSE(rig.Amount(prog, kLfoVco2).has_value());
    }
    EXPECT_FLOAT_EQ(rig.lfoSwitch->GetValue(241), 0.0f);
    // Removed connections still take the amount: nothing changes, the value is remembered.
    rig.model.posted.clear();
    rig.table.SetValue(242, 0.75f);
    EXPECT_TRUE(rig.model.posted.empty());
    EXPECT_FLOAT_EQ(rig.lfoAmount->GetValue(242), 0.75f);

    rig.model.posted.clear();
    rig.table.SetValue(241, 1.0f);
    // Adds A then B in program 1, then in program 2, then the cached 0.75 on all four.
    std::vector<std::pair<int, int>> added; // (program, destination)
    // The low byte of the first word is the opcode and the high byte the program, so an add in
    // program 2 starts with 0x020F. The amount commands that follow the adds are skipped here and
    // checked through the stored amounts below.
    for (const auto& words : rig.model.posted)
        if ((words[0] & 0xFF) == 0x0F)
        {
            corrinv::Connection c;
            ASSERT_TRUE(c.Decode(words.data(), 2));
            added.emplace_back(words[0] >> 8, c.DestinationInstance());
        }
    EXPECT_EQ(added, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 2}, {2, 3}}));
    for (int prog : {1, 2})
    {
        EXPECT_EQ(rig.Amount(prog, kLfoVco1), 12288);
        EXPECT_EQ(rig.Amount(prog, kLfoVco2), 12288);
    }
    EXPECT_FLOAT_EQ(rig.lfoSwitch->GetValue(241), 1.0f);
    EXPECT_EQ(Text(*rig.lfoSwitch, 241, 0.51f), "On");
    // The threshold is strict: exactly 0.5 still counts as off.
    EXPECT_EQ(Text(*rig.lfoSwitch, 241, 0.5f), "Off");
}

TEST(DoubleConnectionAmount, ReadsProgramOneAndRoundTripsOnAGrid)
{
    DoubleRig rig(1);
    rig.table.SetValue(243, 1.0f);
    for (float value : UnitGrid())
    {
        rig.vcfLfoAmount->SetValue(244, value);
        EXPECT_NEAR(rig.vcfLfoAmount->GetValue(244), value, kWordStep);
        rig.lfoAmount->SetValue(242, value);
        EXPECT_NEAR(rig.lfoAmount->GetValue(242), value, kWordStep);
        // Comparing the second route in program 2 with the first in program 1 shows that one write
        // reaches both ends of the pair in both programs.
        EXPECT_EQ(rig.Amount(2, kLfoVco2), rig.Amount(1, kLfoVco1));
    }
    // Program 2 holds its own amount; only program 1 is read back.
    rig.model.SetConnectionAmount(2, 30, 0, 0, 5, 1, 100);
    rig.vcfLfoAmount->SetValue(244, 0.5f);
    // The write of 0.5 above goes to program 2 as well, so its amount has to be set to 100 again
    // to make the programs differ. A mapper reading program 2 would answer about 0.006 instead of
    // 0.5.
    rig.model.SetConnectionAmount(2, 30, 0, 0, 5, 1, 100);
    EXPECT_FLOAT_EQ(rig.vcfLfoAmount->GetValue(244), 0.5f);
}

TEST(ParameterMapperLFOButton, WritesBothProgramsWhateverTheModeAndHasNoValue)
{
    DoubleRig rig(0);
    rig.table.SetValue(245, 1.0f);
    EXPECT_EQ(rig.Word(1, 21, 5), 16384);
    EXPECT_EQ(rig.Word(2, 21, 5), 16384);
    ASSERT_EQ(rig.model.posted.size(), 2u);
    // The shift binds tighter than the OR, so this is 0x020C: opcode 0x0C for program 2, posted
    // after the one for program 1.
    EXPECT_EQ(rig.model.posted[1][0], 0x0C | 2 << 8);
    EXPECT_EQ(rig.model.posted[1][4], 0xFFFF); // no tag
    // The mapper itself has nothing to report, so the table answers with the value it cached from
    // the last write.
    EXPECT_FLOAT_EQ(rig.lfoButton->GetValue(245), kNoValue);
    EXPECT_FLOAT_EQ(rig.table.GetValue(245), 1.0f);
    rig.table.SetValue(245, 0.0f);
    EXPECT_EQ(rig.Word(1, 21, 5), 0);
}

TEST(DoubleConnectionMappers, HostileValuesNeverCrashOrGrowTheLists)
{
    DoubleRig rig(1);
    for (float value : HostileValues())
    {
        SCOPED_TRACE(value);
        // Covers switches, amounts and the button in index order, so one hostile value can add or
        // remove connections and then be used as their amount. The connection counts are checked
        // after each round, because repeated switching on must not pile up duplicates.
        for (int index = 236; index <= 245; ++index)
        {
            rig.table.SetValue(index, value);
            // An amount whose connection is absent answers the value remembered, infinities
            // included; NaN is remembered as 0.
            const float read = rig.table.GetMapper(index)->GetValue(index);
            EXPECT_FALSE(std::isnan(read)) << index;
            Text(*rig.table.GetMapper(index), index, value);
        }
        EXPECT_LE(rig.ConnectionCount(1), 48);
        EXPECT_LE(rig.ConnectionCount(2), 48);
    }
}

TEST(DoubleConnectionSwitch, FullListLeavesTheSwitchOff)
{
    DoubleRig rig(0);
    // Fills program 1 with distinct routes until the list is full. The pair sub % 16 and 10 + sub
    // / 16 differs for every sub: 15 gives 15 and 10, 17 gives 1 and 11. With no room left the
    // switch cannot add its connection, and it must read back as off, not as the 1.0 just written.
    for (int sub = 1; rig.ConnectionCount(1) < corrinv::kMaxConnections; ++sub)
        rig.model.AddConnection(1, 29, 0, sub % 16, 10 + sub / 16, 0, 0, 0, 0);
    rig.table.SetValue(243, 1.0f);
    EXPECT_FALSE(rig.Amount(1, kLfoVcf).has_value());
    EXPECT_FLOAT_EQ(rig.vcfLfoSwitch->GetValue(243), 0.0f);
}

} // namespace
} // namespace Quindel::Processor::test
