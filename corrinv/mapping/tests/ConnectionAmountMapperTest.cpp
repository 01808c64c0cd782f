/*
 * Checks the mappers that write connection amounts and the switch that moves a connection between
 * two sources. Each test builds a rig with its own model, sets values through the rig's table or
 * the mapper, and then looks at the stored connections, the posted messages and the value read
 * back. The posted list is cleared just before a step whose messages matter, so that set-up
 * traffic is not counted.
 */
#include "ModelMapperRig.h"
#include "mapping/ParameterMapper2ConnectionAmount.h"
#include "mapping/ParameterMapper2ConnectionSwitch.h"
#include "mapping/ParameterMapperConnectionAmount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quindel::Processor::test
{
namespace
{

// The fields follow the order of FindConnection's arguments after the program: here source 3,
// output 0, then 0, destination 2 and input 0.
constexpr ConnectionRoute kOscCMod = {3, 0, 0, 2, 0};
constexpr ConnectionRoute kLfoFilt = {29, 0, 0, 5, 1};
constexpr ConnectionRoute kFiltKF = {1, 0, 0, 5, 1};
constexpr ConnectionRoute kVcaEnv = {6, 0, 0, 8, 4};
constexpr ConnectionRoute kVcaLfo = {29, 0, 0, 8, 2};
// The two filter routes differ only in their source, 7 for envelope 1 and 6 for envelope 2. The
// switch tests depend on that.
constexpr ConnectionRoute kEnv1ToFilter = {7, 0, 0, 5, 1};
constexpr ConnectionRoute kEnv2ToFilter = {6, 0, 0, 5, 1};

// One row of the amount test: the table index, the parameter's ID and the connection whose amount
// it sets.
struct AmountCase
{
    int index;
    const char* id;
    ConnectionRoute connection;
};

const AmountCase kAmountRows[] = {
    {9, "PROG1_OscCMod", kOscCMod}, {17, "PROG1_LfoFilt", kLfoFilt}, {18, "PROG1_FiltKF", kFiltKF},
    {19, "PROG1_VcaEnv", kVcaEnv},  {20, "PROG1_VcaLfo", kVcaLfo},
};

TEST(ParameterMapperConnectionAmount, WritesTheAmountAndPostsItAtTheConnectionsPosition)
{
    // The second pair shows that words are truncated, not rounded: 0.99999 x 16384 is about
    // 16383.8 and must give 16383.
    const std::pair<float, int> values[] = {{1.0f, 16384}, {0.99999f, 16383}, {0.5f, 8192}, {0.0f, 0}};
    for (const AmountCase& row : kAmountRows)
    {
        for (int prog : {1, 2})
        {
            SCOPED_TRACE(testing::Message() << row.id << " program " << prog);
            ModelMapperRig rig;
            auto* mapper = rig.Store(new ParameterMapperConnectionAmount(row.id, "x", &rig.model, prog, row.connection),
                                     {row.index});
            // The message carries the connection's position in the program, so the position is
            // looked up first and must exist.
            const int position = rig.model.FindConnection(prog, row.connection.source, row.connection.sourceOutput, 0,
                                                          row.connection.destination, row.connection.destinationInput);
            ASSERT_GE(position, 0);
            // 3 - prog names the other program: 1 gives 2 and 2 gives 1.
            const std::optional<int> otherBefore = rig.Amount(3 - prog, row.connection);
            for (const auto& [value, word] : values)
            {
                rig.model.posted.clear();
                rig.table.SetValue(row.index, value);
                EXPECT_EQ(rig.Amount(prog, row.connection), word);
                // Truncation can lose part of a word, so the value read back is compared within a
                // tolerance.
                EXPECT_NEAR(mapper->GetValue(row.index), value, kWordStep);
                // One message of three words is expected. For program 2 the first is 0x020D, a
                // connection at position 5 makes the second 0x0500, and the third is the amount
                // itself.
                const std::vector<std::vector<uint16_t>> posted = {{static_cast<uint16_t>(0x0D | prog << 8),
                                                                    static_cast<uint16_t>(position << 8),
                                                                    static_cast<uint16_t>(word)}};
                EXPECT_EQ(rig.model.posted, posted);
            }
            // The other part's program is not touched.
            EXPECT_EQ(rig.Amount(3 - prog, row.connection), otherBefore);
        }
    }
}

TEST(ParameterMapperConnectionAmount, AbsentConnectionKeepsTheLastValueSet)
{
    ModelMapperRig rig;
    auto* mapper = rig.Store(new ParameterMapperConnectionAmount("PROG1_VcaEnv", "x", &rig.model, 1, kVcaEnv), {19});
    rig.model.RemoveConnection(1, 6, 0, 0, 8, 4);
    // Removing the connection may post messages of its own; the check below is about the amount
    // write alone.
    rig.model.posted.clear();
    rig.table.SetValue(19, 0.3f);
    EXPECT_TRUE(rig.model.posted.empty());
    EXPECT_FALSE(rig.Amount(1, kVcaEnv).has_value());
    // With no connection to read, the mapper answers from the value it was last given.
    EXPECT_FLOAT_EQ(mapper->GetValue(19), 0.3f);
    // A connection that comes back is read again.
    rig.model.AddConnection(1, 6, 0, 0, 8, 4, 4096, 0, 0);
    // 4096 / 16384 is 0.25, so the connection's own amount wins over the remembered 0.3.
    EXPECT_FLOAT_EQ(mapper->GetValue(19), 0.25f);
    rig.model.RemoveConnection(1, 6, 0, 0, 8, 4);
    // The answer is 0.25 and not 0.3: reading a present connection also renews the remembered
    // value.
    EXPECT_FLOAT_EQ(mapper->GetValue(19), 0.25f);
}

TEST(ParameterMapperConnectionAmount, ContinuousRoundTripOnAGrid)
{
    ModelMapperRig rig;
    auto* mapper = rig.Store(new ParameterMapperConnectionAmount("PROG1_LfoFilt", "x", &rig.model, 1, kLfoFilt), {17});
    for (float value : UnitGrid())
    {
        // Calls the mapper directly, so the round trip involves the mapper and the model but not
        // the table.
        mapper->SetValue(17, value);
        EXPECT_NEAR(mapper->GetValue(17), value, kWordStep) << value;
    }
}

// The part's filter-envelope pair: the switch moves the connection between envelope 1 and
// envelope 2, the amount follows whichever is selected.
struct FilterEnvelopeRig : ModelMapperRig
{
    // The amount mapper is built first because the switch receives a pointer to it. In program 2
    // the pair sits at indices 107 and 108 instead of 15 and 16. The IDs say PROG1_ for either
    // program, so ID checks only make sense with program 1.
    explicit FilterEnvelopeRig(int prog = 1) : program(prog)
    {
        const int part = prog - 1;
        amount = Store(
            new ParameterMapper2ConnectionAmount("PROG1_LpfEnvM", "x", &model, prog, kEnv1ToFilter, kEnv2ToFilter),
            {PartParameterIndex(16, part)});
        toggle = Store(new ParameterMapper2ConnectionSwitch("PROG1_LpfEnvS", "x", &model, prog, {7, 0}, {6, 0}, 0, 5, 1,
                                                            65, amount),
                       {PartParameterIndex(15, part)});
    }
    int program;
    ParameterMapper2ConnectionAmount* amount;
    ParameterMapper2ConnectionSwitch* toggle;
};

TEST(ParameterMapper2ConnectionSwitch, ReroutesToTheOtherEnvelopeKeepingTheAmount)
{
    for (int prog : {1, 2})
    {
        SCOPED_TRACE(prog);
        FilterEnvelopeRig rig(prog);
        const int switchIndex = PartParameterIndex(15, prog - 1);
        const int amountIndex = PartParameterIndex(16, prog - 1);
        rig.table.SetValue(amountIndex, 0.5f);
        EXPECT_EQ(rig.Amount(prog, kEnv1ToFilter), 8192);
        // Count and position are noted before the switch moves, to show later that the connection
        // was changed in place and not removed and added at another position.
        const int count = rig.ConnectionCount(prog);
        const int position = rig.model.FindConnection(prog, 7, 0, 0, 5, 1);

        rig.model.posted.clear();
        rig.table.SetValue(switchIndex, 1.0f);
        EXPECT_FALSE(rig.Amount(prog, kEnv1ToFilter).has_value());
        EXPECT_EQ(rig.Amount(prog, kEnv2ToFilter), 8192);
        EXPECT_EQ(rig.model.FindConnection(prog, 6, 0, 0, 5, 1), position);
        EXPECT_EQ(rig.ConnectionCount(prog), count);
        const auto* moved = rig.model.Connections(prog)->ConnectionAt(position);
        // 65 is the value given to the switch's constructor, and it must arrive in the moved
        // connection's second amount.
        EXPECT_EQ(moved->amount2, 65);
        // The reroute posts two messages in this order: 0x11, then 0x0D, the same opcode that a
        // plain amount write posts.
        EXPECT_EQ(rig.PostedOpcodes(), (std::vector<int>{0x11, 0x0D}));
        EXPECT_FLOAT_EQ(rig.toggle->GetValue(switchIndex), 1.0f);
        EXPECT_FLOAT_EQ(rig.amount->GetValue(amountIndex), 0.5f);
        // The amount mapper must have been told of the new source, or later amounts would go to
        // envelope 1's missing connection.
        EXPECT_EQ(rig.amount->Selector(), 1);

        // The same position again changes nothing.
        rig.model.posted.clear();
        rig.table.SetValue(switchIndex, 1.0f);
        EXPECT_TRUE(rig.model.posted.empty());

        // The amount now reaches envelope 2's connection.
        rig.table.SetValue(amountIndex, 0.25f);
        EXPECT_EQ(rig.Amount(prog, kEnv2ToFilter), 4096);

        // Moving back must carry the amount set while envelope 2 was selected, 4096, and not the
        // 8192 that envelope 1 had before.
        rig.table.SetValue(switchIndex, 0.0f);
        EXPECT_EQ(rig.Amount(prog, kEnv1ToFilter), 4096);
        EXPECT_FALSE(rig.Amount(prog, kEnv2ToFilter).has_value());
        EXPECT_FLOAT_EQ(rig.toggle->GetValue(switchIndex), 0.0f);
    }
}

TEST(ParameterMapper2ConnectionSwitch, FirstSettingToTheConnectedSourceLeavesOtherConnectionsAlone)
{
    // Envelope 2 also feeds the amplifier: choosing envelope 1, which is already connected,
    // must not move that connection onto the filter.
    FilterEnvelopeRig rig;
    // The connections are copied out, because a pointer into the storage would show the later
    // state in both lists.
    const auto before = std::vector<corrinv::Connection>(rig.model.Connections(1)->Storage(),
                                                         rig.model.Connections(1)->Storage() + rig.ConnectionCount(1));
    rig.table.SetValue(15, 0.0f);
    const auto after = std::vector<corrinv::Connection>(rig.model.Connections(1)->Storage(),
                                                        rig.model.Connections(1)->Storage() + rig.ConnectionCount(1));
    // The loop indexes both lists by the first one's size, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(before[i].key, after[i].key) << i;
        EXPECT_EQ(before[i].amount, after[i].amount) << i;
    }
    // Envelope 2's connection to the amplifier must still be there at full amount, 16384.
    EXPECT_EQ(rig.Amount(1, kVcaEnv), 16384);
}

TEST(ParameterMapper2ConnectionSwitch, TextsAndHostileValues)
{
    FilterEnvelopeRig rig;
    EXPECT_EQ(Text(*rig.toggle, 15, 0.0f), "Env1");
    // 0.49 and 0.5 sit on either side of the halfway point, where the switch changes from one
    // envelope to the other.
    EXPECT_EQ(Text(*rig.toggle, 15, 0.49f), "Env1");
    EXPECT_EQ(Text(*rig.toggle, 15, 0.5f), "Env2");
    EXPECT_EQ(Text(*rig.toggle, 15, 1.0f), "Env2");
    EXPECT_EQ(Text(*rig.amount, 16, 0.5f), "0.500");
    EXPECT_EQ(Id(*rig.toggle, 15), "PROG1_LpfEnvS");
    // Whatever the input, the number of connections must stay the same, the switch must read
    // exactly 0 or 1, and the amount must stay finite. The same value goes to both parameters, so
    // the amount is written under whichever envelope that value selected.
    for (float value : HostileValues())
    {
        SCOPED_TRACE(value);
        const int count = rig.ConnectionCount(1);
        rig.table.SetValue(15, value);
        rig.table.SetValue(16, value);
        // The result is not compared; the call only has to cope with the value.
        Text(*rig.toggle, 15, value);
        EXPECT_EQ(rig.ConnectionCount(1), count);
        const float state = rig.toggle->GetValue(15);
        EXPECT_TRUE(state == 0.0f || state == 1.0f);
        // Comparing the two flags with != demands that exactly one of the envelopes is connected
        // to the filter.
        EXPECT_TRUE(rig.Amount(1, kEnv1ToFilter).has_value() != rig.Amount(1, kEnv2ToFilter).has_value());
        EXPECT_TRUE(std::isfinite(rig.amount->GetValue(16)));
    }
}

TEST(ParameterMapper2ConnectionAmount, RemembersTheAmountWhileNoConnectionIsSelected)
{
    FilterEnvelopeRig rig;
    // Fresh: envelope 1 is connected at full amount.
    EXPECT_FLOAT_EQ(rig.amount->GetValue(16), 1.0f);
    // Envelope 1's connection was the only one of the pair present, so neither remains after this
    // and the amount can only come from the mapper's memory.
    rig.model.RemoveConnection(1, 7, 0, 0, 5, 1);
    rig.table.SetValue(16, 0.75f);
    EXPECT_FLOAT_EQ(rig.amount->GetValue(16), 0.75f);
    for (float value : UnitGrid())
    {
        rig.amount->SetValue(16, value);
        // Still no connection here, so this checks the remembered value over the whole grid.
        EXPECT_NEAR(rig.amount->GetValue(16), value, kWordStep);
    }
}

} // namespace
} // namespace Quindel::Processor::test
