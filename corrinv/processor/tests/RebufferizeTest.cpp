/*
 * Checks how Rebufferize turns caller blocks of any length into fixed 32-frame blocks, how far its
 * output lags, and what becomes of events, errors and overfull lists. RebufferizeRig owns the
 * records and buffers, and its Run hands over one caller block with a callback that logs each
 * rendered block. The position and the waiting events live in the rig between runs, so a test can
 * fill one block over several runs and then inspect the log.
 */
#include "processor/Rebufferize.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

using namespace Quindel::Processor;

namespace
{
// The processor's records around Rebufferize, with a callback that renders
// block number n as the value n + 1 and records the events it was given.
class RebufferizeRig
{
public:
    // Both lists get their full size here because the sub-block keeps raw pointers to their
    // storage; resizing them later would leave those pointers stale. For the same reason a copied
    // rig would still point into the original.
    RebufferizeRig() : mMidi(kRebufferizeListCapacity), mChanges(kRebufferizeListCapacity)
    {
        for (int channel = 0; channel < 2; ++channel)
            mBlockOutputs[channel] = mBlockBuffers[channel].data();
        mBlock.outputs = mBlockOutputs.data();
        mSubBlock.outputs = mSubBlockOutputs.data();
        mSubBlock.midi = mMidi.data();
        mSubBlock.parameterChanges = mChanges.data();
        caller.outputCount = 2;
    }

    // What one callback invocation saw. Only the frame offsets of the events are kept, as they are
    // what the tests compare.
    struct Call
    {
        std::vector<int32_t> midiFrames;
        std::vector<int32_t> changeFrames;
        uint32_t frames;
        float tempo;
    };

    // Renders a caller block of the given length with its events; answers
    // Rebufferize's result.
    bool Run(uint32_t frames, std::vector<ProcessorEvent> midi = {}, std::vector<ParameterChange> changes = {})
    {
        // No rendered block and no silence has the value -1, so a frame that Rebufferize leaves
        // unwritten fails the comparison.
        mLeft.assign(frames, -1.0f);
        mRight.assign(frames, -1.0f);
        mCallerOutputs = {mLeft.data(), mRight.data()};
        caller.outputs = mCallerOutputs.data();
        caller.frames = frames;
        // The lists are by-value parameters of Run, so these pointers are valid only until it
        // returns; the next Run sets them again.
        caller.midi = midi.data();
        caller.midiCount = static_cast<uint32_t>(midi.size());
        caller.parameterChanges = changes.data();
        caller.parameterChangeCount = static_cast<uint32_t>(changes.size());
        return Rebufferize(caller, mSubBlock, mBlock, position,
                           [this](const ProcessData& block)
                           {
                               // The offsets are copied during the callback, since the block's
                               // lists are storage that later blocks fill again.
                               Call call{{}, {}, block.frames, block.tempo};
                               for (uint32_t i = 0; i < block.midiCount; ++i)
                                   call.midiFrames.push_back(block.midi[i].sampleOffset);
                               for (uint32_t i = 0; i < block.parameterChangeCount; ++i)
                                   call.changeFrames.push_back(block.parameterChanges[i].sampleOffset);
                               calls.push_back(call);
                               // Counted after the push, so the first block gets 1. The frame adds
                               // at most 0.31, which keeps blocks apart: frame 5 of block 2 holds
                               // 2.05.
                               const float value = static_cast<float>(calls.size());
                               for (int channel = 0; channel < 2; ++channel)
                                   for (int frame = 0; frame < kRebufferizeBlockFrames; ++frame)
                                       block.outputs[channel][frame] = value + 0.01f * frame;
                               return answer;
                           });
    }

    // The value a rendered block n (1-based, 0 for the initial silence) has at a frame.
    static float Rendered(int block, int frame) { return block == 0 ? 0.0f : block + 0.01f * frame; }

    ProcessData caller;
    int position = 0;
    bool answer = true;
    std::vector<Call> calls;
    std::vector<float> mLeft;
    std::vector<float> mRight;
    // Events waiting in the unfinished block, which shows whether a failed run added, kept or
    // cleared them.
    uint32_t SubBlockMidiCount() const { return mSubBlock.midiCount; }

private:
    // The callback writes kRebufferizeBlockFrames samples per channel into these, so they must not
    // be shorter than that.
    std::array<std::array<float, 32>, 2> mBlockBuffers{};
    std::array<float*, 2> mBlockOutputs{};
    std::array<float*, 2> mSubBlockOutputs{};
    std::array<float*, 2> mCallerOutputs{};
    std::vector<ProcessorEvent> mMidi;
    std::vector<ParameterChange> mChanges;
    ProcessData mBlock;
    ProcessData mSubBlock;
};

ProcessorEvent MidiAt(int32_t frame)
{
    return ProcessorEvent{0x90, frame, 0};
}
} // namespace

// An empty caller block succeeds without a callback, and its event is not carried over: the full
// block that follows arrives with no MIDI.
TEST(Rebufferize, ZeroFramesConsumesNothingAndLosesItsEvents)
{
    RebufferizeRig rig;
    EXPECT_TRUE(rig.Run(0, {MidiAt(0)}));
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_EQ(rig.position, 0);
    EXPECT_TRUE(rig.Run(32));
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_TRUE(rig.calls[0].midiFrames.empty());
}

// A block is rendered only once its 32 frames have come in, so the first run returns the initial
// silence and the second returns block 1, sample for sample.
TEST(Rebufferize, OutputLagsOneBlockAndStartsSilent)
{
    RebufferizeRig rig;
    ASSERT_TRUE(rig.Run(32));
    ASSERT_EQ(rig.calls.size(), 1u);
    for (float sample : rig.mLeft)
        EXPECT_EQ(sample, 0.0f);
    ASSERT_TRUE(rig.Run(32));
    for (int frame = 0; frame < 32; ++frame)
    {
        EXPECT_FLOAT_EQ(rig.mLeft[frame], RebufferizeRig::Rendered(1, frame));
        EXPECT_FLOAT_EQ(rig.mRight[frame], RebufferizeRig::Rendered(1, frame));
    }
}

// After the full first block the position is back at 0. Twenty frames move it to 20; of the next
// twenty, 12 complete block 2 and 8 are left over, which is the new position. The output switches
// from block 1 to block 2 at the same point, frame 12.
TEST(Rebufferize, TwoCallsOfTwentyFramesCompleteOneBlock)
{
    RebufferizeRig rig;
    ASSERT_TRUE(rig.Run(32)); // block 1 rendered, waiting to be copied out
    ASSERT_TRUE(rig.Run(20));
    EXPECT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.position, 20);
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_FLOAT_EQ(rig.mLeft[frame], RebufferizeRig::Rendered(1, frame));
    ASSERT_TRUE(rig.Run(20));
    EXPECT_EQ(rig.calls.size(), 2u);
    EXPECT_EQ(rig.position, 8);
    for (int frame = 0; frame < 12; ++frame)
        EXPECT_FLOAT_EQ(rig.mLeft[frame], RebufferizeRig::Rendered(1, 20 + frame));
    for (int frame = 12; frame < 20; ++frame)
        EXPECT_FLOAT_EQ(rig.mLeft[frame], RebufferizeRig::Rendered(2, frame - 12));
}

// 100 frames are three blocks of 32 plus 4. Frames 0 to 31 are silence, block 1 starts at frame
// 32, and block 3 starts at frame 96, so frame 99 is its frame 3.
TEST(Rebufferize, HundredFramesRunThreeBlocksAndKeepFour)
{
    RebufferizeRig rig;
    rig.caller.tempo = 90.0f;
    ASSERT_TRUE(rig.Run(100));
    ASSERT_EQ(rig.calls.size(), 3u);
    EXPECT_EQ(rig.position, 4);
    EXPECT_EQ(rig.calls[0].frames, 32u);
    EXPECT_EQ(rig.calls[0].tempo, 90.0f);
    EXPECT_FLOAT_EQ(rig.mLeft[32], RebufferizeRig::Rendered(1, 0));
    EXPECT_FLOAT_EQ(rig.mLeft[99], RebufferizeRig::Rendered(3, 3));
}

TEST(Rebufferize, EventsMoveIntoTheBlockWhereTheyFall)
{
    RebufferizeRig rig;
    // Beyond the block's end: its last frame; before it: never delivered.
    ASSERT_TRUE(rig.Run(20, {MidiAt(25), MidiAt(-1), MidiAt(3)}));
    ASSERT_TRUE(rig.Run(12));
    ASSERT_EQ(rig.calls.size(), 1u);
    // Frame 25 lies past the 20-frame caller block and is moved to 19. The order of arrival is
    // kept, so 19 stays ahead of 3.
    EXPECT_EQ(rig.calls[0].midiFrames, (std::vector<int32_t>{19, 3}));

    RebufferizeRig second;
    // Frame 35 falls in the second block, at 35 - 32 = 3, while the change at frame 1 stays in the
    // first. Another 24 frames complete the second block, as 40 + 24 = 64.
    ASSERT_TRUE(second.Run(40, {MidiAt(35)}, {ParameterChange{7, 35, 0.5f}, ParameterChange{8, 1, 0.5f}}));
    ASSERT_TRUE(second.Run(24));
    ASSERT_EQ(second.calls.size(), 2u);
    EXPECT_TRUE(second.calls[0].midiFrames.empty());
    EXPECT_EQ(second.calls[0].changeFrames, (std::vector<int32_t>{1}));
    EXPECT_EQ(second.calls[1].midiFrames, (std::vector<int32_t>{3}));
    EXPECT_EQ(second.calls[1].changeFrames, (std::vector<int32_t>{3}));
}

// A call with a wrong channel count must print its message, answer false and change nothing:
// neither the position nor the events already waiting.
TEST(Rebufferize, WrongChannelCountsAreRejectedUntouched)
{
    struct Case
    {
        uint32_t inputs;
        uint32_t outputs;
        const char* line;
    };
    for (const Case& c : {Case{1, 2, "Data input (1) bigger than rebufferize init (0) in Utilities\n"},
                          Case{0, 1, "Data output (1) not equal to rebufferize init (2) in Utilities\n"}})
    {
        RebufferizeRig rig;
        // Ten frames and one event are put in first, so that there is state a rejected call could
        // disturb.
        ASSERT_TRUE(rig.Run(10, {MidiAt(1)}));
        rig.caller.inputCount = c.inputs;
        rig.caller.outputCount = c.outputs;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(rig.Run(40, {MidiAt(1)}));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(rig.position, 10);
        // Still the one event of the first run; the rejected call's own event was not added.
        EXPECT_EQ(rig.SubBlockMidiCount(), 1u);
        EXPECT_TRUE(rig.calls.empty());
    }
}

// The second run needs 22 frames to complete the block, and the callback then answers false.
// Without that stop, 110 frames would give three callbacks. The position stays at 10 and the
// waiting events are dropped.
TEST(Rebufferize, FalseFromTheCallbackStopsTheBlock)
{
    RebufferizeRig rig;
    rig.answer = false;
    // Ten frames complete no block, so the callback is not asked yet and the run succeeds.
    ASSERT_TRUE(rig.Run(10, {MidiAt(1)}));
    EXPECT_FALSE(rig.Run(100, {MidiAt(50)}));
    EXPECT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.position, 10);
    EXPECT_EQ(rig.SubBlockMidiCount(), 0u);
}

// std::logic_error is not a std::runtime_error, so reaching the catch shows that Rebufferize
// converted it and kept its text. A thrown value that is no standard exception gets a fixed text
// instead.
TEST(Rebufferize, CallbackExceptionsBecomeRuntimeErrors)
{
    std::array<std::array<float, 32>, 2> buffers{};
    std::array<float*, 2> blockOutputs{buffers[0].data(), buffers[1].data()};
    std::array<float*, 2> subOutputs{};
    std::array<float, 32> left{};
    std::array<float, 32> right{};
    std::array<float*, 2> callerOutputs{left.data(), right.data()};
    std::vector<ProcessorEvent> midi(kRebufferizeListCapacity);
    std::vector<ParameterChange> changes(kRebufferizeListCapacity);
    ProcessData caller;
    caller.outputCount = 2;
    caller.outputs = callerOutputs.data();
    // One whole block, so the callback runs and throws within the call.
    caller.frames = 32;
    ProcessData block;
    block.outputs = blockOutputs.data();
    ProcessData sub;
    sub.outputs = subOutputs.data();
    sub.midi = midi.data();
    sub.parameterChanges = changes.data();
    int position = 0;
    try
    {
        Rebufferize(caller, sub, block, position, [](const ProcessData&) -> bool { throw std::logic_error("bad"); });
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "bad");
    }
    try
    {
        Rebufferize(caller, sub, block, position, [](const ProcessData&) -> bool { throw 7; });
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(),
                     "Uknown error occured in call to process function callback from Rebufferize, in Utilities");
    }
}

// Five events more than the list holds are offered, and the surplus is dropped with one printed
// notice of the offered and possible counts. The second run's single event finds the list full and
// is dropped without a further notice. The last 12 frames complete the block, 10 + 10 + 12 = 32,
// which then carries exactly the full list.
TEST(Rebufferize, FullListsDropRecordsInsteadOfOverrunning)
{
    RebufferizeRig rig;
    std::vector<ProcessorEvent> many(kRebufferizeListCapacity + 5, MidiAt(0));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rig.Run(10, many));
    ASSERT_TRUE(rig.Run(10, {MidiAt(0)}));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "/=====================================================\n"
                       "/============16389==16384===\n"
                       "/=====================================================\n");
    EXPECT_EQ(rig.SubBlockMidiCount(), kRebufferizeListCapacity);
    ASSERT_TRUE(rig.Run(12));
    ASSERT_EQ(rig.calls.size(), 1u);
    EXPECT_EQ(rig.calls[0].midiFrames.size(), kRebufferizeListCapacity);
}
