/*
 * Tests mappers that work on connections and levels in the program model: oscillator modulation
 * amounts with their target switch, the oscillator mix and key follow. The switch changes the
 * target mode of both amount mappers and has the table re-apply their parameters, so that the
 * amounts move to the chosen oscillators. The mix writes two level words, and key follow adds or
 * removes a set of three connections. Values are read back from the model, so an amount must stay
 * readable whichever oscillator carries it.
 */
#include "ModelMapperRig.h"
#include "mapping/KeyFollow2EnvMapper.h"
#include "mapping/ParameterMapperOscModAmount.h"
#include "mapping/ParameterMapperPanAmount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::Processor::test
{
namespace
{

// The fields are source, source output, sub-index, destination and destination input, so this is
// output 0 of instance 29 into input 0 of instance 2.
constexpr ConnectionRoute kLfoVco1 = {29, 0, 0, 2, 0};
constexpr ConnectionRoute kLfoVco2 = {29, 0, 0, 3, 0};
constexpr ConnectionRoute kEnvVco1 = {7, 0, 0, 2, 0};
constexpr ConnectionRoute kEnvVco2 = {7, 0, 0, 3, 0};

// A part's oscillator modulation rows: the LFO and envelope amounts and their target switch.
struct OscModRig : ModelMapperRig
{
    explicit OscModRig(int prog = 1) : program(prog)
    {
        const int part = prog - 1;
        lfoIndex = PartParameterIndex(6, part);
        envIndex = PartParameterIndex(7, part);
        switchIndex = PartParameterIndex(216, part);
        // The switch takes raw pointers to both amount mappers, so they are created first. The
        // table owns all three and keeps them alive as long as the rig holds them there.
        lfo = Store(new ParameterMapperOscModAmount("PROG1_OscLfoM", "x", &model, prog, kLfoVco1, prog, kLfoVco2, 1),
                    {lfoIndex});
        env = Store(new ParameterMapperOscModAmount("PROG1_OscEnvM", "x", &model, prog, kEnvVco1, prog, kEnvVco2, 1),
                    {envIndex});
        target = Store(new ParameterMapperOscMod3Switch("PROG1_OscModS", "x", &table, &model, prog, lfo, env),
                       {switchIndex});
    }
    int program, lfoIndex, envIndex, switchIndex;
    ParameterMapperOscModAmount* lfo;
    ParameterMapperOscModAmount* env;
    ParameterMapperOscMod3Switch* target;
};

TEST(ParameterMapperOscMod3Switch, TargetsDecideWhichOscillatorsCarryTheAmounts)
{
    // Rounding value x 2 gives the step: 0 for VCO 2, 1 for both, 2 for VCO 1. So 0.3 gives 0.6
    // and step 1, which reads back as 0.5. The expected amounts are 0.5 x 16384 = 8192 and 0.25 x
    // 16384 = 4096.
    const struct
    {
        float value;
        const char* text;
        int lfo1, lfo2, env1, env2; // amounts after the cached 0.5 (LFO) and 0.25 (envelope)
        float readBack;
    } cases[] = {
        {0.0f, "VCO 2", 0, 8192, 0, 4096, 0.0f},
        {0.5f, "VCO 1 & 2", 8192, 8192, 4096, 4096, 0.5f},
        {1.0f, "VCO 1", 8192, 0, 4096, 0, 1.0f},
        {0.3f, "VCO 1 & 2", 8192, 8192, 4096, 4096, 0.5f},
    };
    for (int prog : {1, 2})
    {
        OscModRig rig(prog);
        rig.table.SetValue(rig.lfoIndex, 0.5f);
        rig.table.SetValue(rig.envIndex, 0.25f);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "program " << prog << " value " << c.value);
            rig.table.reapplied.clear();
            rig.table.SetValue(rig.switchIndex, c.value);
            EXPECT_EQ(rig.table.reapplied, (std::vector<int>{rig.lfoIndex, rig.envIndex}));
            // An oscillator that is not targeted keeps its connection at amount 0; a removed
            // connection would give an empty optional, which does not equal 0.
            EXPECT_EQ(rig.Amount(prog, kLfoVco1), c.lfo1);
            EXPECT_EQ(rig.Amount(prog, kLfoVco2), c.lfo2);
            EXPECT_EQ(rig.Amount(prog, kEnvVco1), c.env1);
            EXPECT_EQ(rig.Amount(prog, kEnvVco2), c.env2);
            EXPECT_FLOAT_EQ(rig.target->GetValue(rig.switchIndex), c.readBack);
            EXPECT_EQ(Text(*rig.target, rig.switchIndex, c.value), c.text);
            // The amount reads back in every target mode, also when it lives on VCO 2 only.
            EXPECT_FLOAT_EQ(rig.lfo->GetValue(rig.lfoIndex), 0.5f);
            EXPECT_FLOAT_EQ(rig.env->GetValue(rig.envIndex), 0.25f);
        }
    }
}

TEST(ParameterMapperOscMod3Switch, OutOfRangeValuesSelectAListedTarget)
{
    OscModRig rig;
    EXPECT_EQ(Text(*rig.target, 216, 1.5f), "");
    EXPECT_EQ(Text(*rig.target, 216, -0.5f), "");
    for (float value : HostileValues())
    {
        SCOPED_TRACE(value);
        rig.table.SetValue(216, value);
        EXPECT_GE(rig.env->TargetMode(), 0);
        EXPECT_LE(rig.env->TargetMode(), 2);
        // One switch drives both mappers, so their modes must stay equal whatever value it is
        // given.
        EXPECT_EQ(rig.lfo->TargetMode(), rig.env->TargetMode());
        rig.table.SetValue(6, value);
        EXPECT_TRUE(std::isfinite(rig.lfo->GetValue(6)));
    }
}

TEST(ParameterMapperOscModAmount, RoundTripOnAGridInEveryTargetMode)
{
    OscModRig rig;
    for (int mode : {0, 1, 2})
    {
        // Sets the mode without the switch, so nothing is re-applied; the writes that follow place
        // the amounts.
        rig.lfo->SetTargetMode(mode);
        for (float value : UnitGrid())
        {
            rig.lfo->SetValue(6, value);
            EXPECT_NEAR(rig.lfo->GetValue(6), value, kWordStep) << mode;
        }
    }
}

TEST(ParameterMapperPanAmount, LevelsOfBothOscillatorsAndReadBack)
{
    // Level 1 follows 2 x (1 - value) and level 2 follows 2 x value, both capped at 1. For 0.25
    // that is 1.5, capped to 16384, and 0.5, giving 8192. In the middle both are full, and to
    // either side the level below full tells the value.
    const struct
    {
        float value;
        int level1, level2;
    } cases[] = {
        {0.25f, 16384, 8192}, {0.75f, 8192, 16384}, {0.5f, 16384, 16384}, {0.0f, 16384, 0}, {1.0f, 0, 16384},
    };
    for (int prog : {1, 2})
    {
        ModelMapperRig rig;
        const int index = PartParameterIndex(10, prog - 1);
        auto* mix = rig.Store(new ParameterMapperPanAmount("PROG1_OscMix", "x", &rig.model, prog), {index});
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "program " << prog << " value " << c.value);
            rig.model.posted.clear();
            rig.table.SetValue(index, c.value);
            EXPECT_EQ(rig.Word(prog, 9, 7), c.level1);
            EXPECT_EQ(rig.Word(prog, 9, 8), c.level2);
            EXPECT_FLOAT_EQ(mix->GetValue(index), c.value);
            // One message per level, even when a level is already full.
            EXPECT_EQ(rig.PostedOpcodes(), (std::vector<int>{0x0C, 0x0C}));
        }
        for (float value : UnitGrid())
        {
            mix->SetValue(index, value);
            EXPECT_NEAR(mix->GetValue(index), value, kWordStep);
        }
        for (float value : HostileValues())
        {
            mix->SetValue(index, value);
            EXPECT_TRUE(std::isfinite(mix->GetValue(index)));
        }
    }
}

TEST(KeyFollow2EnvMapper, ConnectsTheKeyToThreeEnvelopeTimes)
{
    for (int envelope : {7, 6})
    {
        SCOPED_TRACE(envelope);
        ModelMapperRig rig;
        auto* follow =
            rig.Store(new KeyFollow2EnvMapper("PROG1_Env1KF", "x", &rig.table, &rig.model, 2, envelope), {229});
        // Counted before the switch goes on, so that the checks below can be relative to it.
        const int count = rig.ConnectionCount(2);
        rig.table.SetValue(229, 1.0f);
        for (int input : {2, 3, 5})
        {
            const ConnectionRoute c = {1, 1, 0, envelope, input};
            EXPECT_EQ(rig.Amount(2, c), 16384) << input;
            const auto* added =
                rig.model.Connections(2)->ConnectionAt(rig.model.FindConnection(2, 1, 1, 0, envelope, input));
            EXPECT_EQ(added->amount2, 176);
        }
        EXPECT_EQ(rig.ConnectionCount(2), count + 3);
        // Program 1 must keep its initial 45 connections, as the mapper was built for program 2.
        EXPECT_EQ(rig.ConnectionCount(1), 45);
        EXPECT_FLOAT_EQ(follow->GetValue(229), 1.0f);
        // On again adds nothing twice.
        rig.table.SetValue(229, 0.7f);
        EXPECT_EQ(rig.ConnectionCount(2), count + 3);

        rig.table.SetValue(229, 0.4f);
        EXPECT_EQ(rig.ConnectionCount(2), count);
        EXPECT_FLOAT_EQ(follow->GetValue(229), 0.0f);
        EXPECT_EQ(Text(*follow, 229, 0.5f), "On");
        EXPECT_EQ(Text(*follow, 229, 0.49f), "Off");
        // The text does not clamp: 2.0 lies above the half but prints Off.
        EXPECT_EQ(Text(*follow, 229, 2.0f), "Off");
        for (float value : HostileValues())
        {
            rig.table.SetValue(229, value);
            EXPECT_LE(rig.ConnectionCount(2), count + 3);
        }
    }
}

} // namespace
} // namespace Quindel::Processor::test
