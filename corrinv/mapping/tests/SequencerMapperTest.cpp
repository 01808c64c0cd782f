/*
 * Checks four sequencer mappers by writing table values and looking at the parameters, connections
 * and posts they leave in the model. Step switches become inverted flags of module 24 while the
 * trigger mode is on, and the manual button writes a trigger word. The trigger selector moves one
 * connection between three sources, and the output mapper joins a destination, an amount and an
 * output choice into one connection. Where a mapper answers kNoValue, the table falls back on its
 * cached value.
 */
#include "PlainMapperRig.h"

#include "mapping/ParameterMapperSeqManualButton.h"
#include "mapping/SeqOutConnMapper.h"
#include "mapping/SeqTrigMapper.h"
#include "mapping/SeqTrigStepMapper.h"

namespace Quindel::Processor::test
{
namespace
{

// Distance from part 1's sequencer indices to part 2's, so step 1 moves from 482 to 843. The
// output amounts use another distance, 92.
constexpr int kPart2 = 361;

class SeqTrigSteps : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        // One mapper serves the 32 step indices and the mode index, because the mode decides what
        // a step write does. The local share ends with SetUp, so the raw pointer in steps relies
        // on the shares given to the table.
        const auto owner = std::make_shared<SeqTrigStepMapper>(&table, &model, 2);
        steps = owner.get();
        for (int index = 482; index <= 513; ++index)
            table.SetMapper(index + kPart2, owner);
        table.SetMapper(589 + kPart2, owner);
    }
    // Steps count from 1: step 1 is parameter 87 and step 32 is parameter 118.
    int Flag(int step) const { return Word(2, 24, 86 + step); }
    SeqTrigStepMapper* steps = nullptr;
};

TEST_F(SeqTrigSteps, WithTheTriggerModeOffEveryFlagIsZeroAndTheCacheAnswers)
{
    table.SetValue(589 + kPart2, 0.0f);
    for (int step = 1; step <= 32; ++step)
        EXPECT_EQ(Flag(step), 0) << step;
    for (float v : {0.0f, 1.0f})
    {
        // Index 486 is step 5. With the mode off its switch changes no flag, so the mapper has
        // nothing to read back and the table returns the cached switch.
        table.SetValue(482 + 4 + kPart2, v);
        EXPECT_EQ(Flag(5), 0);
        EXPECT_EQ(steps->GetValue(482 + 4 + kPart2), kNoValue);
        EXPECT_FLOAT_EQ(table.GetValue(482 + 4 + kPart2), v);
    }
}

TEST_F(SeqTrigSteps, TurningTheModeOnSetsEveryFlagAndForgetsTheSwitches)
{
    table.SetValue(589 + kPart2, 1.0f);
    for (int step = 1; step <= 32; ++step)
        EXPECT_EQ(Flag(step), 1) << step;
    // The mode change announces kNoValue for the 32 switches in step order, so listeners drop
    // their old positions.
    ASSERT_EQ(table.notified.size(), 32u);
    for (int s = 0; s < 32; ++s)
    {
        EXPECT_EQ(table.notified[static_cast<size_t>(s)].first, 482 + s + kPart2);
        EXPECT_EQ(table.notified[static_cast<size_t>(s)].second, kNoValue);
    }
    // Flags are inverted switches: a flag of 1 reads back as a switch at 0.
    EXPECT_FLOAT_EQ(steps->GetValue(482 + kPart2), 0.0f);
}

TEST_F(SeqTrigSteps, AStepSwitchSetsItsFlagWhileTheModeIsOn)
{
    struct Case
    {
        float value;
        int flag;
        float readBack;
    };
    // The switch flips at 0.5, and a switched-on step has flag 0. NaN counts as off and so leaves
    // the flag at 1.
    const Case cases[] = {{0.0f, 1, 0.0f},  {0.49f, 1, 0.0f}, {0.5f, 0, 1.0f}, {1.0f, 0, 1.0f},
                          {-1.0f, 1, 0.0f}, {2.0f, 0, 1.0f},  {kNaN, 1, 0.0f}, {kInf, 0, 1.0f}};
    table.SetValue(589 + kPart2, 1.0f);
    for (const Case& c : cases)
    {
        // Emptied for each case, so the last post must come from this write, even in the first
        // case, where the flag is already 1.
        model.posted.clear();
        table.SetValue(513 + kPart2, c.value);
        EXPECT_EQ(Flag(32), c.flag) << c.value;
        EXPECT_FLOAT_EQ(steps->GetValue(513 + kPart2), c.readBack) << c.value;
        EXPECT_EQ(ParameterPosts().back().extra, 513 + kPart2);
        EXPECT_EQ(ParameterPosts().back().parameter, 118);
    }
    // The writes to step 32 must not spill into its neighbour.
    EXPECT_EQ(Flag(31), 1);
}

TEST_F(SeqTrigSteps, IdsNameTheStepOrTheMode)
{
    EXPECT_EQ(Id(*steps, 482 + kPart2), "PROG2_SeqTg1");
    EXPECT_EQ(Id(*steps, 513 + kPart2), "PROG2_SeqTg32");
    EXPECT_EQ(Id(*steps, 589 + kPart2), "PROG2_SeqTgMd");
    // A part 2 mapper doesn't know part 1's index for the same step.
    EXPECT_EQ(Id(*steps, 482), "");
    EXPECT_EQ(Name(*steps, 482 + kPart2), "");
    EXPECT_EQ(steps->GetValue(589 + kPart2), kNoValue);
    EXPECT_EQ(steps->GetValue(5), kNoValue);
    SeqTrigStepMapper first(&table, &model, 1);
    // Step numbers come from the index: 500 - 482 + 1 = 19.
    EXPECT_EQ(Id(first, 500), "PROG1_SeqTg19");
    EXPECT_EQ(Id(first, 589), "PROG1_SeqTgMd");
}

TEST_F(PlainMapperRig, ManualButtonPushesTheTriggerAndIsNotReadBack)
{
    auto* button = Store(new ParameterMapperSeqManualButton("PROG1_SeqTrBt", "Seq Trig Button", &model, 1), {221});
    table.SetValue(221, 1.0f);
    EXPECT_EQ(Word(1, 22, 5), 16384);
    EXPECT_EQ(ParameterPosts().back().extra, 221);
    // The button can be pushed but not read, so the 1.0 below is the table's cached value.
    EXPECT_EQ(button->GetValue(221), kNoValue);
    EXPECT_FLOAT_EQ(table.GetValue(221), 1.0f);
    table.SetValue(221, kNaN);
    EXPECT_EQ(Word(1, 22, 5), 0);
}

class SeqTrigger : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        // The mapper is stored under its selector index, 578, which is the index the tests write.
        trigger = Store(new SeqTrigMapper("PROG1_SqPlM", &table, &model, 1, 578, -1, -1, 0), {578});
    }
    SeqTrigMapper* trigger = nullptr;
};

TEST_F(SeqTrigger, SourcesMoveTheSequencersTriggerConnection)
{
    struct Case
    {
        float value;
        int source;
        float readBack;
    };
    // Three sources sit at 0, 0.5 and 1, and a value goes to the nearest: 0.26 lies closer to 0.5,
    // so it selects source 20 and reads back as 0.5. NaN selects the first source.
    const Case cases[] = {{0.0f, 22, 0.0f},  {0.5f, 20, 0.5f}, {1.0f, 32, 1.0f}, {0.26f, 20, 0.5f},
                          {-1.0f, 22, 0.0f}, {2.0f, 32, 1.0f}, {kNaN, 22, 0.0f}};
    // The default program triggers from the part's key trigger.
    ASSERT_TRUE(Connected(1, 20, 0, 0, 24, 0));
    // Taken with the default connection in place; an unchanged count in the loop shows that it is
    // moved and that no second trigger source piles up.
    const int count = ConnectionCount(1);
    for (const Case& c : cases)
    {
        table.SetValue(578, c.value);
        for (int source : {22, 20, 32})
            EXPECT_EQ(Connected(1, source, 0, 0, 24, 0), source == c.source) << c.value << " " << source;
        EXPECT_EQ(Amount(1, c.source, 0, 0, 24, 0), 16384) << c.value;
        EXPECT_EQ(ConnectionCount(1), count) << c.value;
        EXPECT_FLOAT_EQ(trigger->GetValue(578), c.readBack) << c.value;
    }
}

TEST_F(SeqTrigger, LeavingTheManualSourceReleasesTheManualTrigger)
{
    table.SetValue(578, 1.0f);
    // The source before this write was the key trigger, so there is no manual trigger to release
    // and no parameter is posted.
    EXPECT_TRUE(ParameterPosts().empty());
    table.SetValue(578, 0.0f);
    // Simulates a button held down while module 22 is the source; clearing the posts leaves just
    // the ones from the next write.
    model.SetModuleParameter(1, 22, 5, 16384);
    model.posted.clear();
    table.SetValue(578, 1.0f);
    ASSERT_FALSE(model.posted.empty());
    // The release has to be the first message, ahead of the connection change, or the sequencer
    // would lose its manual source while the trigger is still up. Its extra of -1 marks it as
    // belonging to no table index.
    EXPECT_EQ(model.posted.front()[0] & 0xFF, 0x0C);
    EXPECT_EQ(ParameterPosts().front().parameter, 5);
    EXPECT_EQ(ParameterPosts().front().value, 0);
    EXPECT_EQ(ParameterPosts().front().extra, -1);
    EXPECT_GT(model.posted.size(), 1u);
    EXPECT_EQ(Word(1, 22, 5), 0);
    EXPECT_TRUE(Connected(1, 32, 0, 0, 24, 0));
}

TEST_F(SeqTrigger, IdAndNameFollowTheRouter)
{
    // The id is the constructor's text with an S added; the name is that text unchanged.
    EXPECT_EQ(Id(*trigger, 578), "PROG1_SqPlMS");
    EXPECT_EQ(Name(*trigger, 578), "PROG1_SqPlM");
    EXPECT_EQ(Text(*trigger, 578, 0.5f), "0.500");
}

// Part 1's sequencer output 2 with its amount index in the table.
class SeqOutput : public PlainMapperRig
{
protected:
    void SetUp() override
    {
        PlainMapperRig::SetUp();
        // Index 587 chooses the value or gate output, 584 the destination and 46 the amount. The
        // last argument counts outputs from 0, so 1 appears as output 2 in ids.
        output = Store(new SeqOutConnMapper(&table, &model, 1, 587, 584, 46, 1), {587, 584, 46});
    }
    SeqOutConnMapper* output = nullptr;
};

TEST_F(SeqOutput, TheValueOutputTakesTheAmountAndTheGateOutputFullAmount)
{
    // The amount is written before a connection exists. Choosing a destination then makes the
    // table reapply index 46, which puts 0.3 on the new connection as 4915.
    table.SetValue(46, 0.3f);
    table.SetValue(584, 1.0f / 8);
    EXPECT_EQ(table.reapplied, std::vector<int>{46});
    ASSERT_TRUE(Connected(1, 24, 0, 1, 2, 0));
    EXPECT_EQ(Amount(1, 24, 0, 1, 2, 0), static_cast<int>(0.3f * 16384.0f));

    table.SetValue(587, 1.0f);
    EXPECT_FALSE(Connected(1, 24, 0, 1, 2, 0));
    ASSERT_TRUE(Connected(1, 24, 1, 1, 2, 0));
    EXPECT_EQ(Amount(1, 24, 1, 1, 2, 0), 16384);
    // In gate mode the new amount is kept aside and the connection stays at 16384; switching back
    // to the value output applies it as 3276.
    table.SetValue(46, 0.2f);
    EXPECT_EQ(Amount(1, 24, 1, 1, 2, 0), 16384);

    table.SetValue(587, 0.0f);
    EXPECT_EQ(Amount(1, 24, 0, 1, 2, 0), static_cast<int>(0.2f * 16384.0f));
    EXPECT_NEAR(output->GetValue(46), 0.2f, kWordStep);
    EXPECT_FLOAT_EQ(output->GetValue(584), 1.0f / 8);
    EXPECT_FLOAT_EQ(output->GetValue(587), 0.0f);
}

TEST_F(SeqOutput, TheValueOutputsAmountReadsBack)
{
    table.SetValue(584, 0.5f);
    for (float v : UnitGrid())
    {
        table.SetValue(46, v);
        EXPECT_NEAR(output->GetValue(46), v, kWordStep) << v;
    }
}

TEST_F(SeqOutput, DestinationsCarryTheirSecondAmount)
{
    struct Case
    {
        int instance, input, amount2;
    };
    // Ordered by destination step: 3/8 gives the third entry, instance 2 at input 2 with second
    // amount 1. Step 0 means no destination and has no entry.
    const Case cases[] = {{2, 0, 49}, {3, 0, 49}, {2, 2, 1}, {3, 2, 1}, {4, 1, 65}, {5, 1, 65}, {5, 2, 0}, {8, 2, 1}};
    for (int d = 1; d <= 8; ++d)
    {
        table.SetValue(584, static_cast<float>(d) / 8);
        const Case& c = cases[d - 1];
        const int at = model.FindConnection(1, 24, 0, 1, c.instance, c.input);
        ASSERT_GE(at, 0) << d;
        EXPECT_EQ(model.Connections(1)->ConnectionAt(at)->amount2, c.amount2) << d;
    }
    // Without a destination there is no connection to read, so the mapper has no value.
    table.SetValue(584, 0.0f);
    EXPECT_EQ(output->GetValue(584), kNoValue);
}

TEST_F(SeqOutput, IdsAndNames)
{
    EXPECT_EQ(Id(*output, 587), "PROG1_SqOut2S");
    EXPECT_EQ(Id(*output, 584), "PROG1_SqOut2D");
    EXPECT_EQ(Id(*output, 46), "PROG1_SqOut2A");
    EXPECT_EQ(Name(*output, 46), "Ouput 2 Amount");
    EXPECT_EQ(Name(*output, 584), "");
    EXPECT_EQ(Name(*output, 587), "");
    // Part 2's third output mixes both distances: 949 and 946 lie 361 above part 1's indices,
    // while the amount at 139 lies 92 above.
    SeqOutConnMapper third(&table, &model, 2, 588 + kPart2, 585 + kPart2, 47 + 92, 2);
    EXPECT_EQ(Id(third, 47 + 92), "PROG2_SqOut3A");
    EXPECT_EQ(Name(third, 47 + 92), "Ouput 3 Amount");
}

TEST_F(SeqOutput, HostileValuesStayInsideTheLists)
{
    for (float v : HostileValues())
    {
        for (int index : {587, 584, 46})
        {
            // Caching as well as writing lets the bad value also reach the mapper when it looks up
            // one of its other indices.
            table.Cache(index, v);
            table.SetValue(index, v);
        }
        for (int index : {587, 584, 46})
        {
            const float read = output->GetValue(index);
            // A NaN read fails both comparisons and so fails the test.
            EXPECT_TRUE(read == kNoValue || (read >= -2.0f && read <= 2.0f)) << v;
        }
    }
}

} // namespace
} // namespace Quindel::Processor::test
