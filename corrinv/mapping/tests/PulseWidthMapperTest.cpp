/*
 * Drives a ParameterMapperPWMMod through the parameter table and checks what it leaves in the
 * model. Index 228 picks the mode and index 100 sets the amount, which lands on a connection from
 * module 7 (envelope) or module 29 (LFO), or in parameter 8 of the oscillator in manual mode. The
 * wave cached at 224 decides whether oscillator 2 takes part, so tests that write a mode cache a
 * wave first. Reading back is checked after table writes and also from connections placed straight
 * in the model.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperPWMMod.h"

namespace Quindel::Processor::test
{
namespace
{

constexpr float kRectangle = 2.0f / 3;
constexpr float kSaw = 1.0f / 3;
constexpr float kEnvelope = 0.0f;
constexpr float kManual = 0.5f;
constexpr float kLfo = 1.0f;

// Part 2's pulse-width mapper (indices 100 and 228, VCO-1 wave cached at 224).
class PulseWidth : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        // The mapper below is built on the rig's model and table, so the rig's own set-up has to
        // run first.
        PlainMapperRig::SetUp();
        pwm = Store(new ParameterMapperPWMMod(&model, &table, 2), {100, 228});
        // Start from no pulse-width modulation at all.
        for (int osc : {2, 3})
        {
            model.RemoveConnection(2, 7, 0, 0, osc, 2);
            model.RemoveConnection(2, 29, 0, 0, osc, 2);
        }
    }
    bool FromEnvelope(int osc) const { return Connected(2, 7, 0, 0, osc, 2); }
    bool FromLfo(int osc) const { return Connected(2, 29, 0, 0, osc, 2); }
    // The -1 keeps a missing connection apart from one whose second amount is 0, which is the
    // value envelope connections carry.
    int Amount2(int src, int osc) const
    {
        const int at = model.FindConnection(2, src, 0, 0, osc, 2);
        return at < 0 ? -1 : model.Connections(2)->ConnectionAt(at)->amount2;
    }
    ParameterMapperPWMMod* pwm = nullptr;
};

TEST_F(PulseWidth, LfoModeWithASawReachesVco2Only)
{
    table.Cache(224, kSaw);
    table.SetValue(100, 0.5f);
    // The leftover width and envelope connection on oscillator 2 show that a mode change also
    // clears the oscillator that a saw leaves out; both are gone in the checks below.
    model.SetModuleParameter(2, 2, 8, 5000);
    model.AddConnection(2, 7, 0, 0, 2, 2, 100, 0, 0);
    table.SetValue(228, kLfo);
    EXPECT_TRUE(FromLfo(3));
    // Amounts are scaled by 16384, so 0.5 becomes 8192.
    EXPECT_EQ(Amount(2, 29, 0, 0, 3, 2), 8192);
    EXPECT_EQ(Amount2(29, 3), 1);
    EXPECT_EQ(Word(2, 3, 8), 0);
    EXPECT_FALSE(FromLfo(2));
    EXPECT_FALSE(FromEnvelope(2));
    EXPECT_EQ(Word(2, 2, 8), 0);
    EXPECT_FLOAT_EQ(pwm->GetValue(228), 1.0f);
    EXPECT_FLOAT_EQ(pwm->GetValue(100), 0.5f);
}

TEST_F(PulseWidth, ModesMoveOneConnectionPerRectangularOscillator)
{
    table.Cache(224, kRectangle);
    table.SetValue(100, 0.25f);
    table.SetValue(228, kEnvelope);
    // Taken with the envelope connections in place, so an equal count after the switch to the LFO
    // means they were replaced, not added to.
    const int count = ConnectionCount(2);
    for (int osc : {2, 3})
    {
        EXPECT_TRUE(FromEnvelope(osc)) << osc;
        EXPECT_EQ(Amount(2, 7, 0, 0, osc, 2), 4096) << osc;
        EXPECT_EQ(Amount2(7, osc), 0) << osc;
    }
    table.SetValue(228, kLfo);
    EXPECT_EQ(ConnectionCount(2), count);
    for (int osc : {2, 3})
    {
        EXPECT_FALSE(FromEnvelope(osc)) << osc;
        EXPECT_EQ(Amount(2, 29, 0, 0, osc, 2), 4096) << osc;
        EXPECT_EQ(Amount2(29, osc), 1) << osc;
    }
    // A new amount reaches both existing connections without another mode write (0.75 * 16384 =
    // 12288), and the next mode change carries it over.
    table.SetValue(100, 0.75f);
    EXPECT_EQ(Amount(2, 29, 0, 0, 2, 2), 12288);
    EXPECT_EQ(Amount(2, 29, 0, 0, 3, 2), 12288);
    table.SetValue(228, kEnvelope);
    EXPECT_EQ(Amount(2, 7, 0, 0, 3, 2), 12288);
    EXPECT_EQ(Amount2(7, 3), 0);
    EXPECT_FALSE(FromLfo(3));
}

TEST_F(PulseWidth, ManualAfterEnvelopeRemovesTheConnectionAndSetsTheWidth)
{
    table.Cache(224, kSaw);
    table.SetValue(228, kEnvelope);
    table.SetValue(100, 0.3f);
    ASSERT_TRUE(FromEnvelope(3));
    const int count = ConnectionCount(2);
    table.SetValue(228, kManual);
    EXPECT_FALSE(FromEnvelope(3));
    // With a saw just oscillator 3 was modulated, so one connection goes. Its amount moves into
    // the width word: 0.3 * 16384 = 4915.2, cut to 4915.
    EXPECT_EQ(ConnectionCount(2), count - 1);
    EXPECT_EQ(Word(2, 3, 8), static_cast<int>(0.3f * 16384.0f));
    // Cleared so that the first parameter post below stems from the amount write; it carries the
    // table index in extra.
    model.posted.clear();
    table.SetValue(100, 0.6f);
    EXPECT_EQ(Word(2, 3, 8), static_cast<int>(0.6f * 16384.0f));
    EXPECT_EQ(ParameterPosts().front().extra, 100);
    EXPECT_FLOAT_EQ(pwm->GetValue(228), 0.5f);
}

TEST_F(PulseWidth, AmountReadsBackInEveryMode)
{
    table.Cache(224, kRectangle);
    for (float mode : {kEnvelope, kManual, kLfo})
    {
        table.SetValue(228, mode);
        for (float v : UnitGrid(16))
        {
            table.SetValue(100, v);
            // The model holds whole numbers, so a value may come back up to one word step away.
            EXPECT_NEAR(pwm->GetValue(100), v, kWordStep) << mode << " " << v;
        }
    }
}

TEST_F(PulseWidth, BeforeAModeIsKnownTheModelTellsIt)
{
    juce::String out;
    // The name depends on the mode and is empty while none has been set or read; the later name
    // checks each follow a read of 228.
    EXPECT_EQ(pwm->GetName(out, 100), "");
    model.SetModuleParameter(2, 3, 8, 4096);
    EXPECT_FLOAT_EQ(pwm->GetValue(100), 0.25f);
    model.AddConnection(2, 29, 0, 0, 3, 2, 2048, 1, 0);
    EXPECT_FLOAT_EQ(pwm->GetValue(100), 0.125f);
    // With both connections present the envelope wins: 8192 / 16384 reads as 0.5, not the LFO's
    // 0.125.
    model.AddConnection(2, 7, 0, 0, 3, 2, 8192, 0, 0);
    EXPECT_FLOAT_EQ(pwm->GetValue(100), 0.5f);
    EXPECT_FLOAT_EQ(pwm->GetValue(228), 0.0f);
    EXPECT_EQ(pwm->GetName(out, 100), "Env1 PW Mod Amount");
    model.RemoveConnection(2, 7, 0, 0, 3, 2);
    EXPECT_FLOAT_EQ(pwm->GetValue(228), 1.0f);
    EXPECT_EQ(pwm->GetName(out, 100), "LFO PW Mod Amount");
    model.RemoveConnection(2, 29, 0, 0, 3, 2);
    EXPECT_FLOAT_EQ(pwm->GetValue(228), 0.5f);
    EXPECT_EQ(pwm->GetName(out, 100), "PW");
    EXPECT_EQ(pwm->GetValue(7), kNoValue);
}

TEST_F(PulseWidth, IdsNamesAndTexts)
{
    EXPECT_EQ(Id(*pwm, 100), "PROG2_OscPwmM");
    EXPECT_EQ(Id(*pwm, 228), "PROG2_OscPwmS");
    EXPECT_EQ(Id(*pwm, 8), "");
    EXPECT_EQ(Name(*pwm, 228), "VCO PW Mode");
    EXPECT_EQ(Text(*pwm, 228, 0.0f), "Env 1 Mod");
    EXPECT_EQ(Text(*pwm, 228, 0.5f), "Manual");
    EXPECT_EQ(Text(*pwm, 228, 1.0f), "LFO Mod");
    // The text lookup doesn't clamp, unlike a write: 2.0 has no text, yet writing it selects the
    // LFO mode.
    EXPECT_EQ(Text(*pwm, 228, 2.0f), "");
    EXPECT_EQ(Text(*pwm, 100, 0.5f), "0.500");
    EXPECT_TRUE(pwm->IsCustom(100));
    ParameterMapperPWMMod first(&model, &table, 1);
    EXPECT_EQ(Id(first, 8), "PROG1_OscPwmM");
    EXPECT_EQ(Id(first, 217), "PROG1_OscPwmS");
}

TEST_F(PulseWidth, HostileValuesClampTheMode)
{
    // Out-of-range values and infinities go to the nearer end; NaN takes the first mode.
    const std::pair<float, float> modes[] = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {kNaN, 0.0f}, {kInf, 1.0f}, {-kInf, 0.0f}};
    for (const auto& [value, mode] : modes)
    {
        // A hostile cached wave must not make VCO 1 rectangular by accident either.
        table.Cache(224, value);
        table.SetValue(228, value);
        EXPECT_FLOAT_EQ(pwm->GetValue(228), mode) << value;
        for (float amount : HostileValues())
            table.SetValue(100, amount);
        EXPECT_FALSE(FromEnvelope(2) || FromLfo(2)) << value;
    }
}

} // namespace
} // namespace Quindel::Processor::test
