/*
 * Runs a StepSequencerModule inside a ModuleRig one 32-sample block at a time and checks its
 * timing, step order, gates and levels. Start loads a parameter block, raises the trigger gate for
 * one block and then holds it; it has to come first, as it also produces the record for the
 * opening step. After that Render advances time, and the step records in the messenger act as the
 * test's clock. Random steps are tested on a thread of their own, because CrtRand keeps its
 * sequence per thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ModulationRig.h"
#include "engine/ModuleTypes.h"
#include "engine/modules/CrtRandom.h"
#include "engine/modules/StepSequencer.h"

namespace corrinv
{
namespace
{

constexpr int kSequencerInstance = 24;
constexpr int kLength = 417;
// One block lasts about 0.726 ms, so a 500 ms step takes 689.06 blocks.
constexpr double kBlockMs = 32.0 / 44100.0 * 1000.0;

// The default program's sequencer block, with extra words on top.
std::vector<int16_t> DefaultSequencer(std::initializer_list<std::pair<int, int>> extra = {})
{
    // Word 12 is the last step, 14 the direction, and 9 and 10 set the tempo: 8192 with 4 gives
    // 500 ms per step. Similar word groups begin at 18, 151 and 284, 133 words apart, which is why
    // tests write indexes as 18 + n.
    std::vector<int16_t> block = test::Block(kLength, {{7, 1},
                                                       {8, 1},
                                                       {9, 8192},
                                                       {10, 4},
                                                       {12, 31},
                                                       {14, 1},
                                                       {16, 1},
                                                       {17, 1},
                                                       {18, 24},
                                                       {19, 1638},
                                                       {20, 1638},
                                                       {21, 16384},
                                                       {22, 1638},
                                                       {151, 24},
                                                       {154, 1},
                                                       {284, 24},
                                                       {287, 1}});
    // These 32 words are the step values of the first group, with 8192 as zero: (10240 - 8192) /
    // 8192 is 0.25.
    for (int word = 119; word <= 150; ++word)
        test::Parameter(block, word) = 8192;
    for (const auto& [index, value] : extra)
        test::Parameter(block, index) = static_cast<int16_t>(value);
    return block;
}

class StepSequencer : public testing::Test
{
protected:
    void Start(std::vector<int16_t> block)
    {
        rig.Load(std::move(block));
        rig.Init();
        rig.ConsumeOutputs(StepSequencerModule::kOutputCount);
        // The trigger needs both a nonzero count and a gate. Gate 1 lasts a single block, and 2
        // then means held; with the count at 0 the sequencer stops stepping.
        rig.counts[0] = 1;
        rig.sourcePorts[0].SetGate(1);
        Render();
        rig.sourcePorts[0].SetGate(2);
    }
    void Render()
    {
        rig.Process();
        ++blocks;
    }
    // Blocks rendered until the next step notification.
    int BlocksToNextStep()
    {
        const std::size_t seen = rig.messenger.records.size();
        int count = 0;
        // The limit ends the wait when no step comes; the result is then 100000.
        while (rig.messenger.records.size() == seen && count < 100000)
        {
            Render();
            ++count;
        }
        return count;
    }
    int LastStep() { return rig.messenger.Word(static_cast<int>(rig.messenger.records.size()) - 1, 0); }

    StepSequencerModule sequencer;
    test::ModuleRig rig{kTypeSequ, kSequencerInstance, &sequencer};
    int blocks = 0;
};

// A new thread starts at the seed, whatever other tests have drawn on the main thread.
TEST(CrtRandom, SequenceFromSeedOnePerThread)
{
    int values[4] = {};
    std::thread(
        [&]
        {
            for (int& value : values)
                value = CrtRand();
        })
        .join();
    EXPECT_EQ(values[0], 41);
    EXPECT_EQ(values[1], 18467);
    EXPECT_EQ(values[2], 6334);
    EXPECT_EQ(values[3], 26500);
}

TEST_F(StepSequencer, DefaultProgramStepsEvery500msAndOutputsZero)
{
    Start(DefaultSequencer());
    ASSERT_EQ(rig.messenger.records.size(), 1u); // the restart shows step 0
    EXPECT_EQ(LastStep(), 0);
    // This is 689 + 1 = 690. As the clock carries the remainder over, a gap is 689 or 690 blocks.
    const int expected = static_cast<int>(500.0 / kBlockMs) + 1;
    for (int step = 1; step <= 33; ++step)
    {
        const int gap = BlocksToNextStep();
        EXPECT_GE(gap, expected - 1);
        EXPECT_LE(gap, expected);
        EXPECT_EQ(LastStep(), step % 32);
    }
    for (int k = 0; k < StepSequencerModule::kOutputCount; ++k)
        EXPECT_EQ(rig.Output(k), 0.0f) << k;
    EXPECT_EQ(rig.messenger.records[0].type, kTypeSequ);
}

TEST_F(StepSequencer, NotifiesOncePerStepOverRenderedBlocks)
{
    Start(DefaultSequencer({{9, 16384}, {10, 8}})); // 240 bpm, two steps per beat: 125 ms
    for (int block = 0; block < 4000; ++block)
        Render();
    // Start's block counts too: 4001 blocks last 2903 ms, or 23.2 steps, and the extra 1 is the
    // record for the opening step 0.
    const double steps = blocks * kBlockMs / 125.0;
    EXPECT_NEAR(static_cast<double>(rig.messenger.records.size()), steps + 1.0, 1.0);
}

TEST_F(StepSequencer, SwingAlternatesLongAndShortSteps)
{
    // 8192 is a swing of one half: a 500 ms step grows to 750 and the next shrinks to 250.
    Start(DefaultSequencer({{13, 8192}}));
    // The clock carries the part of a block past each step into the next, so a long step
    // after a short one may end up to three blocks early; each pair still spans 1000 ms.
    for (int pair = 0; pair < 3; ++pair)
    {
        const double longMs = BlocksToNextStep() * kBlockMs;
        const double shortMs = BlocksToNextStep() * kBlockMs;
        EXPECT_NEAR(longMs, 750.0, 3 * kBlockMs);
        EXPECT_NEAR(shortMs, 250.0, kBlockMs + 0.01);
        EXPECT_NEAR(longMs + shortMs, 1000.0, 2 * kBlockMs);
    }
}

TEST_F(StepSequencer, RandomOverASingleStepStaysOnStepZero)
{
    std::thread(
        [&]
        {
            // With last step 0 there is no other step to pick, so the rule that a random step
            // differs from the one before cannot apply here.
            Start(DefaultSequencer({{12, 0}, {14, 4}, {9, 16384}, {10, 16}}));
            for (int step = 0; step < 20; ++step)
            {
                BlocksToNextStep();
                EXPECT_EQ(LastStep(), 0);
            }
        })
        .join();
}

TEST_F(StepSequencer, RandomStepsDifferFromThePreviousOne)
{
    std::thread(
        [&]
        {
            Start(DefaultSequencer({{12, 3}, {14, 4}, {9, 16384}, {10, 16}}));
            int previous = LastStep();
            for (int step = 0; step < 50; ++step)
            {
                BlocksToNextStep();
                EXPECT_NE(LastStep(), previous);
                EXPECT_LE(LastStep(), 3);
                previous = LastStep();
            }
        })
        .join();
}

TEST_F(StepSequencer, DirectionsVisitTheStepsInOrder)
{
    struct Case
    {
        int direction;
        std::vector<int> steps;
    };
    // Direction 3 turns round at the ends without repeating them: 2, 3, 2 and 1, 0, 1. Direction 2
    // opens on the last step.
    const Case cases[] = {{1, {0, 1, 2, 3, 0, 1}}, {2, {3, 2, 1, 0, 3, 2}}, {3, {0, 1, 2, 3, 2, 1, 0, 1}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        rig.messenger.records.clear();
        Start(DefaultSequencer({{12, 3}, {14, c.direction}, {9, 16384}, {10, 16}}));
        std::vector<int> seen{LastStep()};
        while (seen.size() < c.steps.size())
        {
            BlocksToNextStep();
            seen.push_back(LastStep());
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST_F(StepSequencer, GateGoesOnThenHeldThenIdleAndNeverOff)
{
    // Gates on steps 0 and 1, none on step 2; last step 3.
    Start(DefaultSequencer({{12, 3}, {9, 16384}, {10, 16}, {18 + 69, 1}, {18 + 70, 1}}));
    EXPECT_EQ(rig.Gate(3), 1);
    Render();
    EXPECT_EQ(rig.Gate(3), 2);
    std::vector<int> gateAtStep;
    for (int block = 0; block < 2000; ++block)
    {
        const std::size_t seen = rig.messenger.records.size();
        Render();
        ASSERT_NE(rig.Gate(3), 3);
        ASSERT_NE(rig.Gate(7), 3);
        // The first four changes lead to steps 1, 2, 3 and 0. The gate is 1 again on step 1, so
        // neighbouring gated steps retrigger. The remaining blocks only look for a 3.
        if (rig.messenger.records.size() != seen && gateAtStep.size() < 4)
            gateAtStep.push_back(rig.Gate(3));
    }
    EXPECT_EQ(gateAtStep, (std::vector<int>{1, 0, 0, 1}));
    rig.sourcePorts[0].SetGate(3);
    Render();
    EXPECT_NE(rig.Gate(3), 3);
    rig.sourcePorts[0].SetGate(0);
    Render();
    EXPECT_EQ(rig.Gate(3), 0);
}

TEST_F(StepSequencer, PitchIsQuantisedAndEnvelopeRuns)
{
    // Step 0: value +0.25 with range 24 -> 6 steps -> 6/48; envelope on step 0.
    Start(DefaultSequencer({{18 + 101, 10240}, {18 + 5, 1}, {18 + 2, 0}, {18 + 4, 3000}}));
    EXPECT_FLOAT_EQ(rig.Output(0), 0.25f);
    EXPECT_FLOAT_EQ(rig.Output(1), 6.0f / 48.0f);
    EXPECT_NEAR(rig.Output(2), 1.0f, 1e-6f); // decay starts at full amount
    // 20 blocks are about 14.5 ms, enough for the decay to have begun but not ended.
    for (int block = 0; block < 20; ++block)
        Render();
    EXPECT_LT(rig.Output(2), 1.0f);
    EXPECT_GT(rig.Output(2), 0.0f);
}

TEST_F(StepSequencer, ReleaseStopsAndClearsLevels)
{
    Start(DefaultSequencer({{18 + 101, 16384}}));
    EXPECT_NE(rig.Output(0), 0.0f);
    // Gate 3 on the trigger ends the run within one block: the level drops from 1.0 to 0 and
    // running is cleared.
    rig.sourcePorts[0].SetGate(3);
    Render();
    EXPECT_EQ(rig.Output(0), 0.0f);
    EXPECT_FALSE(sequencer.running);
}

TEST_F(StepSequencer, NothingHappensWithoutTrigger)
{
    Start(DefaultSequencer());
    rig.counts[0] = 0;
    const std::size_t seen = rig.messenger.records.size();
    // 2000 blocks are about 1451 ms, long enough for at least two steps of 500 ms if the sequencer
    // still ran.
    for (int block = 0; block < 2000; ++block)
        Render();
    EXPECT_EQ(rig.messenger.records.size(), seen);
}

} // namespace
} // namespace corrinv
