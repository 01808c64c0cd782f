/*
 * Drives an arpeggiator block by block and checks step timing, note order, held keys, part
 * switches and the rate display. Start has to run first in a test: it loads a parameter block into
 * the state and then initialises the arpeggiator with that state and the context. Tests press keys
 * through NoteEvent and read the packed off and on messages that Clock fills in, either directly
 * or through Play, which keeps just the keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModulationRig.h"
#include "engine/ModuleTypes.h"
#include "engine/modules/Arpeggiator.h"

namespace corrinv
{
namespace
{

constexpr int kArpeggiatorInstanceOfTest = 40;

class ArpeggiatorFixture : public testing::Test
{
protected:
    void Start(std::initializer_list<std::pair<int, int>> words)
    {
        // These two words are defaults: the loop below writes after them, so Start({{7, 0}})
        // leaves word 7 at 0.
        std::vector<int16_t> block = test::Block(15, {{7, 1}, {13, 11468}});
        for (const auto& [index, value] : words)
            test::Parameter(block, index) = static_cast<int16_t>(value);
        LoadModuleParameters(kTypeArpe, block.data(), 15, &state, &context);
        arpeggiator.Init(&state, &context);
    }
    const ArpeggiatorParameters& Params() { return state.As<ArpeggiatorParameters>(); }

    // Clocks until n notes have sounded; answers their keys.
    std::vector<int> Play(int n)
    {
        std::vector<int> keys;
        // The block limit ends the loop when nothing sounds, which UnknownPatternPlaysNothing
        // relies on. At the start-up period of 6328 samples, 200 notes take about 39,600 blocks of
        // 32, well inside the limit.
        for (int block = 0; block < 100000 && static_cast<int>(keys.size()) < n; ++block)
        {
            uint32_t off = 0, on = 0;
            arpeggiator.Clock(0, off, on);
            if (on != 0)
                keys.push_back(static_cast<int>((on >> 16) & 0xFF));
        }
        return keys;
    }

    // Init takes pointers to these, so a later change to the state reaches the next Clock, as
    // PendingChangesReportSwitches needs.
    ModuleContext context;
    ParameterState state;
    Arpeggiator arpeggiator;
};

TEST_F(ArpeggiatorFixture, StepPeriodOfTheStartUpRate)
{
    Start({});
    EXPECT_NEAR(Params().stepsPerMinute, 418.14f, 0.01f);
    // The period is 60 * 44100 / rate in samples: 2646000 / 418.14 gives 6328, and 2646000 / 418.2
    // gives about 6327.1 further down.
    EXPECT_EQ(ArpeggiatorStepPeriod(Params(), context), 6328);
    ArpeggiatorParameters exact = Params();
    exact.stepsPerMinute = ArpeggiatorRate(0.7f);
    EXPECT_NEAR(exact.stepsPerMinute, 418.2f, 0.01f);
    EXPECT_EQ(ArpeggiatorStepPeriod(exact, context), 6327);
    exact.tempoSync = 1;
    exact.syncDivisor = 2;
    EXPECT_EQ(ArpeggiatorStepPeriod(exact, context), 11025); // 4 steps per second at 120 bpm
}

TEST_F(ArpeggiatorFixture, NoRateOrNoTempoNeverSteps)
{
    Start({{14, 1}});
    ArpeggiatorParameters params = Params();
    // Tempo 0 would mean a division by zero, and at 1e-6 bpm one beat lasts about 2.6e12 samples,
    // more than an int holds. Both have to end at the largest int.
    for (const float tempo : {0.0f, 1e-6f})
    {
        context.tempo = tempo;
        EXPECT_EQ(ArpeggiatorStepPeriod(params, context), 0x7FFFFFFF) << tempo;
    }
    params.tempoSync = 0;
    params.stepsPerMinute = 0.0f;
    EXPECT_EQ(ArpeggiatorStepPeriod(params, context), 0x7FFFFFFF);
}

TEST_F(ArpeggiatorFixture, FirstNoteAtTheNextClockThenOncePerPeriod)
{
    Start({});
    arpeggiator.NoteEvent(0, 9, 64, 100);
    uint32_t off = 0, on = 0;
    arpeggiator.Clock(0, off, on);
    EXPECT_EQ(off, 0u);
    // Packed from the low byte up: 0x12, status, key, velocity.
    EXPECT_EQ(on, 0x12u | (0x90u << 8) | (64u << 16) | (100u << 24));
    int blocks = 0;
    do
    {
        arpeggiator.Clock(0, off, on);
        ++blocks;
    } while (on == 0 && blocks < 1000);
    // With those 32 samples counted, 196 more blocks reach 197 * 32 = 6304, still below 6328, and
    // the 197th reaches 6336.
    EXPECT_EQ(blocks, 197); // the timer keeps the 32 samples past the first step
    EXPECT_EQ(off, 0x12u | (0x80u << 8) | (64u << 16));
}

TEST_F(ArpeggiatorFixture, PatternsKeepSlotOrder)
{
    struct Case
    {
        int pattern, range;
        std::vector<int> keys;
    };
    // Key 64 is pressed before 60, so slot order differs from pitch order. Pattern 1 is pattern 0
    // backwards, octaves included. Pattern 2 goes forth and back without repeating either end: 64
    // 60 76 72, then 76 60, then 64 again.
    const Case cases[] = {{0, 0, {64, 60, 64, 60}},
                          {0, 1, {64, 60, 76, 72, 64}},
                          {1, 0, {60, 64, 60, 64}},
                          {1, 1, {72, 76, 60, 64, 72}},
                          {2, 1, {64, 60, 76, 72, 76, 60, 64, 60, 76}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " range " << c.range);
        Start({{10, c.pattern}, {11, c.range}});
        arpeggiator.NoteEvent(0, 9, 64, 90);
        arpeggiator.NoteEvent(0, 9, 60, 80);
        EXPECT_EQ(Play(static_cast<int>(c.keys.size())), c.keys);
    }
}

TEST_F(ArpeggiatorFixture, RandomStaysInTheHeldKeysAndOctaves)
{
    Start({{10, 3}, {11, 2}});
    for (int key : {60, 62, 67})
        arpeggiator.NoteEvent(0, 9, key, 100);
    for (int key : Play(200))
    {
        // Any other pitch class falls through to 67 here, so the next check has to reject it.
        const int base = key % 12 == 0 ? 60 : (key % 12 == 2 ? 62 : 67);
        EXPECT_TRUE(key % 12 == 0 || key % 12 == 2 || key % 12 == 7) << key;
        EXPECT_GE(key, base);
        EXPECT_LE(key, base + 24);
    }
}

TEST_F(ArpeggiatorFixture, UnknownPatternPlaysNothing)
{
    Start({{10, 4}});
    arpeggiator.NoteEvent(0, 9, 60, 100);
    EXPECT_TRUE(Play(3).empty());
}

TEST_F(ArpeggiatorFixture, SameKeyTwiceKeepsOneEntry)
{
    Start({});
    arpeggiator.NoteEvent(0, 9, 64, 100);
    arpeggiator.NoteEvent(0, 9, 64, 100);
    int count = 0;
    const int* keys = arpeggiator.GetHeldNotes(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(keys[0], 64);
    arpeggiator.NoteEvent(0, 9, 64, 0); // velocity 0 releases
    arpeggiator.GetHeldNotes(count);
    EXPECT_EQ(count, 0);
}

TEST_F(ArpeggiatorFixture, ReleasingAllKeysSilencesTheLastKey)
{
    Start({});
    arpeggiator.NoteEvent(0, 9, 64, 100);
    EXPECT_EQ(Play(1), std::vector<int>{64});
    arpeggiator.NoteEvent(0, 8, 64, 0);
    uint32_t off = 0, on = 0;
    // The silence comes at the very next clock, without waiting for the step period, and carries
    // velocity 0 in both messages.
    arpeggiator.Clock(0, off, on);
    const uint32_t silence = 0x12u | (0x90u << 8) | (64u << 16);
    EXPECT_EQ(on, silence);
    EXPECT_EQ(off, silence);
    arpeggiator.Clock(0, off, on);
    EXPECT_EQ(on, 0u);
}

TEST_F(ArpeggiatorFixture, AllNotesOffForgetsTheKeys)
{
    Start({});
    arpeggiator.NoteEvent(0, 9, 64, 100);
    arpeggiator.NoteEvent(0, 9, 67, 100);
    arpeggiator.AllNotesOff();
    arpeggiator.NoteEvent(0, 9, 60, 100);
    // If 64 or 67 were still held, two steps could not both give 60.
    EXPECT_EQ(Play(2), (std::vector<int>{60, 60}));
}

TEST_F(ArpeggiatorFixture, PartOneIgnoredWhileOnlyPartTwoIsOn)
{
    Start({{7, 0}, {8, 1}});
    arpeggiator.NoteEvent(0, 9, 64, 100);
    // Starting at -1 makes the test fail if GetHeldNotes leaves the count unwritten.
    int count = -1;
    arpeggiator.GetHeldNotes(count);
    EXPECT_EQ(count, 0);
    arpeggiator.NoteEvent(1, 9, 64, 100);
    arpeggiator.GetHeldNotes(count);
    EXPECT_EQ(count, 1);
}

TEST_F(ArpeggiatorFixture, PendingChangesReportSwitches)
{
    Start({{7, 1}, {8, 0}});
    uint32_t off = 0, on = 0;
    arpeggiator.Clock(0, off, on);
    // 1 reports a part switched on and 2 a part switched off. Taking the change clears it, hence
    // the 0 on the second call.
    EXPECT_EQ(arpeggiator.TakePendingChange(0), 1);
    EXPECT_EQ(arpeggiator.TakePendingChange(0), 0);
    EXPECT_EQ(arpeggiator.TakePendingChange(1), 0);
    float display = 0.0f;
    int unit = -1;
    SetModuleParameterByType(kTypeArpe, 0, 7, &display, &unit, &state, &context);
    EXPECT_EQ(unit, 7);
    arpeggiator.Clock(0, off, on);
    EXPECT_EQ(arpeggiator.TakePendingChange(0), 2);
    EXPECT_FALSE(arpeggiator.IsOn(0));
}

TEST_F(ArpeggiatorFixture, RateDisplay)
{
    Start({});
    float display = 0.0f;
    int unit = -1;
    SetModuleParameterByType(kTypeArpe, 11468, 13, &display, &unit, &state, &context);
    EXPECT_NEAR(display, 418.14f, 0.01f);
    EXPECT_EQ(unit, 2);
    // Word 14 has to be set before word 13, because it selects how the rate is shown: unit 3
    // instead of unit 2.
    SetModuleParameterByType(kTypeArpe, 1, 14, &display, &unit, &state, &context);
    SetModuleParameterByType(kTypeArpe, 0, 13, &display, &unit, &state, &context);
    EXPECT_EQ(display, -8.0f);
    EXPECT_EQ(unit, 3);
}

} // namespace
} // namespace corrinv
