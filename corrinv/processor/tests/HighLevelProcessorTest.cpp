/*
 * Checks the generic part of the high-level processor by plugging in an instrument half that
 * writes down the calls it receives. A test builds a CallerBlock, alters its data, hands it to
 * Process and compares the answer, the recorded calls and the block's own fields afterwards.
 * Initialize must come before Process, and Terminate closes that window again. Warnings are caught
 * on stdout when no host was given, otherwise in a host that collects lines. Two tests do without
 * Initialize: they exercise the MIDI wrapping and the base state operations directly.
 */
#include "CallerBlock.h"
#include "processor/IHighLevelProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Quindel::Processor;
using Quindel::Processor::Test::CallerBlock;

namespace
{
// Records what the generic processor asks of its instrument half.
class RecordingProcessor : public IHighLevelProcessor<0, 2, 32>
{
public:
    bool Setup(const ProcessSetup&) override { return true; }
    bool GetParameter(uint32_t, float*) override { return false; }
    bool SetParameter(uint32_t index, float value) override
    {
        calls.push_back("parameter " + std::to_string(index));
        return true;
    }
    bool GetParameterName(uint32_t, ParameterInfo*) override { return false; }
    bool SetDataParameter(uint32_t id, const void*, uint32_t* size) override
    {
        // The size is read through the pointer, so it must not be null. Answering false afterwards
        // does not make Process fail, as the block test shows.
        calls.push_back("data " + std::to_string(id) + " " + std::to_string(*size));
        return false;
    }
    // GetInfo holds 0 before Initialize and 77 after it, which tells the first test when this
    // answer was taken.
    uint32_t GetParameterCount() override { return 77; }
    int ProcessEvents(const ProcessorEventList& events) override
    {
        // Copied by value because the tests look at the entries after the call, when the list they
        // came from may be gone.
        for (int i = 0; i < events.count; ++i)
            entries.push_back(*events.entries[i]);
        calls.push_back("events");
        return 0;
    }
    void RenderAudio(float**, float** outputs, uint32_t frames, const ProcessData&) override
    {
        calls.push_back("render " + std::to_string(frames));
        // Has to be sampled during rendering: once Process returns, flushing is expected to be off
        // again.
        flushedWhileRendering = Quindel::Platform::AreDenormalsFlushed();
        // A constant 1.0 in both channels makes rendered sound easy to tell from silence.
        for (uint32_t frame = 0; frame < frames; ++frame)
            outputs[0][frame] = outputs[1][frame] = 1.0f;
    }
    bool GetParameterChanges(ParameterChange** list, uint32_t* count) override
    {
        calls.push_back("changes");
        // The call is recorded before this check, so a refusal still appears in calls. A refusal
        // leaves both out parameters unwritten.
        if (!reportChanges)
            return false;
        *list = &change;
        *count = 1;
        return true;
    }
    bool GetDataParameterChanges(DataParameter** list, uint32_t* count) override { return false; }
    bool GetOutputEvents(ProcessorEvent** list, uint32_t* count) override { return false; }

    std::vector<std::string> calls;
    std::vector<ProcessorEventEntry> entries;
    bool flushedWhileRendering = false;
    bool reportChanges = true;
    // Handed out by address, so it must live as long as the processor; a test looks for this very
    // address in the block.
    ParameterChange change{5, 0, 0.5f};
};

class LoggingHost : public IProcessorHost
{
public:
    // The level goes in front, so one string comparison covers level and text.
    void Log(const char* text, int level) override { lines.push_back(std::to_string(level) + ":" + text); }
    std::vector<std::string> lines;
};

// Printed when there is no host and Process is called uninitialised; matched exactly, down to the
// blank before Warning.
const char* const kNotInitialised = "Ctor failed or no output channel\n Warning: Processor Handler not initialized\n";
} // namespace

TEST(HighLevelProcessor, ProcessRefusesToRunOutsideInitialisation)
{
    RecordingProcessor processor;
    CallerBlock block(32);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(processor.Process(block.data));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotInitialised);
    EXPECT_EQ(processor.GetInfo()->parameterCount, 0u);

    ASSERT_TRUE(processor.Initialize(nullptr));
    EXPECT_EQ(processor.GetInfo()->parameterCount, 77u);
    // The counts match the base class's template arguments: 0 inputs, then 2 outputs.
    EXPECT_EQ(processor.GetInfo()->outputCount, 2u);
    EXPECT_EQ(processor.GetInfo()->inputCount, 0u);
    EXPECT_TRUE(processor.Process(block.data));
    EXPECT_TRUE(processor.Terminate());
    // Drops what the successful block recorded, so that an empty list below proves the refused
    // block reached nothing.
    processor.calls.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(processor.Process(block.data));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotInitialised);
    EXPECT_TRUE(processor.calls.empty()) << "nothing rendered and no reports taken";
    // Terminate is not final: a second Initialize makes the same object usable again.
    ASSERT_TRUE(processor.Initialize(nullptr));
    EXPECT_TRUE(processor.Process(block.data));
}

TEST(HighLevelProcessor, WarningsGoToTheHostAndNameTheEmptyChannel)
{
    RecordingProcessor processor;
    LoggingHost host;
    ASSERT_TRUE(processor.Initialize(&host));
    EXPECT_EQ(processor.GetInfo()->host, &host);
    CallerBlock block(32);
    // One null channel in a table that exists gives a message with its index; the null table
    // further down gives the general message instead.
    block.outputs[1] = nullptr;
    EXPECT_FALSE(processor.Process(block.data));
    block.data.outputs = nullptr;
    EXPECT_FALSE(processor.Process(block.data));
    EXPECT_EQ(host.lines, (std::vector<std::string>{"2:Output channel 1 empty (2 should have been allocated)",
                                                    "2:Ctor failed or no output channel"}));
}

TEST(HighLevelProcessor, WrongChannelCountStillTakesTheReports)
{
    RecordingProcessor processor;
    ASSERT_TRUE(processor.Initialize(nullptr));
    CallerBlock block(32);
    block.data.outputCount = 0;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(processor.Process(block.data));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Data output (0) not equal to rebufferize init (2) in Utilities\n");
    // Neither events nor a render are recorded, yet the reports are still collected although
    // Process answers false.
    EXPECT_EQ(processor.calls, (std::vector<std::string>{"changes"}));
    EXPECT_EQ(block.data.outParameterChangeCount, 1u);
}

TEST(HighLevelProcessor, BlockAppliesChangesThenEventsThenRendersWithDenormalsFlushed)
{
    RecordingProcessor processor;
    ASSERT_TRUE(processor.Initialize(nullptr));
    CallerBlock block(32);
    // The change has offset 30 but is applied ahead of the single 32-frame render, not in the
    // middle of it.
    ParameterChange change{12, 30, 0.5f};
    // Status sits in the lowest byte, then key, then velocity: 0x90, 60 and 100 pack to 0x643C90.
    ProcessorEvent noteOn{0x90 | 60 << 8 | 100 << 16, 2, 0};
    DataParameter data{9, 4, nullptr};
    block.data.parameterChanges = &change;
    block.data.parameterChangeCount = 1;
    block.data.midi = &noteOn;
    block.data.midiCount = 1;
    block.data.dataParameters = &data;
    block.data.dataParameterCount = 1;
    // Flushing must be off beforehand, or the check after Process could not show that the earlier
    // mode was restored.
    ASSERT_TRUE(Quindel::Platform::AreDenormalsFlushed() == false);
    EXPECT_TRUE(processor.Process(block.data));
    EXPECT_EQ(processor.calls,
              (std::vector<std::string>{"data 9 4", "parameter 12", "events", "render 32", "changes"}));
    EXPECT_TRUE(processor.flushedWhileRendering);
    EXPECT_FALSE(Quindel::Platform::AreDenormalsFlushed());
    for (float sample : block.left)
        EXPECT_EQ(sample, 0.0f) << "the first block out is silence";
    // The ones rendered during the first call come out now: output lags by one block of 32 frames.
    EXPECT_TRUE(processor.Process(block.data));
    EXPECT_EQ(block.left[31], 1.0f);
    EXPECT_EQ(block.right[0], 1.0f);
}

TEST(HighLevelProcessor, ReportsAnsweringFalseLeaveTheCallersPairs)
{
    RecordingProcessor processor;
    ASSERT_TRUE(processor.Initialize(nullptr));
    CallerBlock block(8);
    ProcessorEvent callerEvent;
    DataParameter callerData;
    block.data.outEvents = &callerEvent;
    // 42, 43 and 44 are three different markers, so a count that was overwritten or swapped would
    // show.
    block.data.outEventCount = 42;
    block.data.outDataParameters = &callerData;
    block.data.outDataParameterCount = 43;
    processor.reportChanges = false;
    block.data.outParameterChangeCount = 44;
    EXPECT_TRUE(processor.Process(block.data));
    EXPECT_EQ(block.data.outEvents, &callerEvent);
    EXPECT_EQ(block.data.outEventCount, 42u);
    EXPECT_EQ(block.data.outDataParameters, &callerData);
    EXPECT_EQ(block.data.outDataParameterCount, 43u);
    EXPECT_EQ(block.data.outParameterChangeCount, 44u);
    processor.reportChanges = true;
    EXPECT_TRUE(processor.Process(block.data));
    EXPECT_EQ(block.data.outParameterChanges, &processor.change);
    EXPECT_EQ(block.data.outParameterChangeCount, 1u);
}

TEST(HighLevelProcessor, MidiEventsAreWrappedWithTheirNoteOffVelocity)
{
    struct Case
    {
        uint32_t midi;
        uint8_t status;
        uint8_t noteOffVelocity;
    };
    // In the first row 0x94 with velocity 0 becomes 0x84 and gets a note-off velocity of 64. For
    // the rest, bit 4 of the status decides: clear in 0x82 and 0xE0, so the third byte is taken;
    // set in 0x94, 0xB0 and 0xF8, so the result is 0.
    const std::vector<Case> cases = {
        {0x94 | 60 << 8 | 0 << 16, 0x84, 64},  // note-on without velocity: note-off, same channel
        {0x94 | 60 << 8 | 100 << 16, 0x94, 0}, // note-on
        {0x82 | 60 << 8 | 30 << 16, 0x82, 30}, // note-off keeps its velocity
        {0xE0 | 1 << 8 | 70 << 16, 0xE0, 70},  // bit 4 clear: second byte
        {0xB0 | 64 << 8 | 0 << 16, 0xB0, 0},   // controller passes unchanged
        {0xF8, 0xF8, 0},
    };
    for (const Case& c : cases)
    {
        // A new processor for each case keeps entries at exactly one.
        RecordingProcessor processor;
        EXPECT_TRUE(processor.ProcessMidiEvent(ProcessorEvent{c.midi, 7, 9}));
        ASSERT_EQ(processor.entries.size(), 1u);
        const ProcessorEventEntry& entry = processor.entries[0];
        EXPECT_EQ(entry.type, 1);
        EXPECT_EQ(entry.kind, 9);
        EXPECT_EQ(entry.sampleOffset, 7);
        EXPECT_EQ(entry.flags, 1u);
        EXPECT_EQ(entry.midiData[0], c.status) << std::hex << c.midi;
        EXPECT_EQ(entry.midiData[1], (c.midi >> 8) & 0xFF);
        // The data bytes stay as they came in: in the first row this byte is still 0 while
        // noteOffVelocity says 64.
        EXPECT_EQ(entry.midiData[2], (c.midi >> 16) & 0xFF);
        EXPECT_EQ(entry.noteOffVelocity, c.noteOffVelocity) << std::hex << c.midi;
    }
}

TEST(HighLevelProcessor, BaseStateOperationsAnswerFalse)
{
    RecordingProcessor processor;
    // Starts at 12 so that the 0 afterwards must have been written by GetState.
    uint32_t size = 12;
    EXPECT_FALSE(processor.GetState(nullptr, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(processor.SetState(nullptr, 0));
    EXPECT_FALSE(processor.GetDataParameter(1, nullptr, &size));
}
