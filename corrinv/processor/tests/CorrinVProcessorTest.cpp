/*
 * Drives the processor through its public calls and checks parameters, reports, state, rendered
 * sound and lifetime. The fixture gives each of its tests a new processor, and its Process helper
 * runs one block and returns it with the report lists attached. Most reports are sent once, so
 * several tests run a second block to see that the report is gone. Sound is judged by its energy
 * over a range of samples, or by exact comparison where two renderings must agree.
 */
#include "ProcessorRig.h"

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Quindel::Processor;
using namespace Quindel::Processor::Test;

namespace
{
class CorrinVProcessorTest : public testing::Test
{
protected:
    void SetUp() override { processor = MakeProcessor(); }

    // One Process call of the given frames; answers the block.
    CallerBlock Process(uint32_t frames = 32, std::vector<ProcessorEvent> midi = {})
    {
        CallerBlock block(frames);
        block.SetMidi(std::move(midi));
        // A marker no real report reaches: if it is still there after the call, the processor
        // handed out no parameter list at all, which differs from an empty one.
        block.data.outParameterChangeCount = 9999;
        EXPECT_TRUE(processor->Process(block.data));
        return block;
    }

    bool Reports(const CallerBlock& block, uint32_t index) const
    {
        // With the marker still in place there is no list to follow, so this must be tested before
        // the loop.
        if (block.data.outParameterChangeCount == 9999)
            return false;
        for (uint32_t i = 0; i < block.data.outParameterChangeCount; ++i)
            if (block.data.outParameterChanges[i].index == index)
                return true;
        return false;
    }

    // Reads the value as the filter holds it, without the conversion to the host's range that the
    // processor's own GetParameter applies.
    float FilterValue(uint32_t index) { return processor->GetAudioFilter().GetParameter(static_cast<int>(index)); }

    std::unique_ptr<CorrinVProcessor> processor;
};

double Energy(const std::vector<float>& samples, size_t from, size_t to)
{
    double energy = 0.0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        energy += double(samples[i]) * samples[i];
    return energy;
}
} // namespace

TEST(CorrinVProcessorTransforms, HostValuesMapOntoTheFiltersValues)
{
    struct Case
    {
        uint32_t index;
        float host;
        float filter;
    };
    // Parameter 972 runs in whole steps from -1 to 96: 0.5 * 97 = 48.5 is taken as step 49, which
    // counted from -1 is 48. Parameter 596 maps 0..1 onto -1..1, so 0.25 becomes -0.5. Index 12
    // stands for the values passed on unchanged.
    for (const Case& c :
         {Case{972, 0.5f, 48.0f}, Case{972, 0.0f, -1.0f}, Case{972, 1.0f, 96.0f}, Case{596, 0.25f, -0.5f},
          Case{609, 1.0f, 1.0f}, Case{597, 0.25f, 0.25f}, Case{957, 0.25f, 0.25f}, Case{12, 0.3f, 0.3f}})
        EXPECT_EQ(CorrinVProcessor::ParameterFromHost(c.index, c.host), c.filter) << c.index << " " << c.host;
    // Compared exactly, so the expected value is written as a product with 1/97; the quotient
    // 49/97 could differ in the last bit.
    EXPECT_EQ(CorrinVProcessor::ParameterToHost(972, 48.0f), 49.0f * (1.0f / 97.0f));
    EXPECT_EQ(CorrinVProcessor::ParameterToHost(596, -0.5f), 0.25f);
    EXPECT_EQ(CorrinVProcessor::ParameterToHost(607, -0.5f), -0.5f);
    EXPECT_EQ(CorrinVProcessor::ParameterFromHost(972, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(CorrinVProcessorTest, ParameterNamesWriteOnlyTheNameAndListedStepCounts)
{
    struct Case
    {
        uint32_t index;
        const char* name;
        uint32_t stepCount;
    };
    for (const Case& c : {Case{1030, "NoteColor1", 7}, Case{1157, "NoteColor128", 7}, Case{1011, "UNUSED", 7},
                          Case{972, "SplitKey", 98}, Case{0, "PROG1_LfoRate", 7}, Case{1010, "Polyphon", 31},
                          Case{942, "PROG2_SeqQ", 129}})
    {
        ParameterInfo info;
        // Filling the record with a known byte makes each byte the call writes visible in the
        // comparisons below.
        std::memset(static_cast<void*>(&info), 0xAB, sizeof(info));
        // The cases that expect 7 are those where the processor must leave the step count alone.
        // It is set before the copy is taken, so both records start out equal.
        info.stepCount = 7;
        ParameterInfo before = info;
        uint32_t id = 0;
        ASSERT_TRUE(processor->GetParameterInfo(c.index, &id, &info));
        EXPECT_EQ(id, c.index);
        EXPECT_STREQ(info.name, c.name);
        const size_t length = std::strlen(c.name);
        EXPECT_EQ(std::memcmp(info.name + length + 1, before.name + length + 1, 256 - length - 1), 0)
            << "bytes after the name's NUL are untouched";
        EXPECT_EQ(std::memcmp(&info.reserved0, &before.reserved0, 8), 0);
        EXPECT_EQ(std::memcmp(&info.reserved2, &before.reserved2, 12), 0);
        EXPECT_EQ(info.stepCount, c.stepCount) << c.name;
        ParameterInfo named;
        ASSERT_TRUE(processor->GetParameterName(c.index, &named));
        EXPECT_STREQ(named.name, c.name);
    }
    ParameterInfo info;
    uint32_t id = 55;
    // The last key colour is 1030 + 127 = 1157, so 1158 is the first index outside the table. The
    // refused calls must leave the id and value arguments untouched.
    EXPECT_FALSE(processor->GetParameterInfo(1158, &id, &info));
    EXPECT_EQ(id, 55u);
    EXPECT_FALSE(processor->GetParameterName(1158, &info));
    float value = 3.0f;
    EXPECT_FALSE(processor->GetParameter(1158, &value));
    EXPECT_EQ(value, 3.0f);
    // Setting an unknown index is accepted, unlike reading one.
    EXPECT_TRUE(processor->SetParameter(5000, 0.5f));
}

TEST_F(CorrinVProcessorTest, TransformedParametersReachTheFilter)
{
    ASSERT_TRUE(processor->SetParameter(972, 0.5f));
    EXPECT_EQ(FilterValue(972), 48.0f);
    float value = 0.0f;
    ASSERT_TRUE(processor->GetParameter(972, &value));
    // The answer is 49/97, about 0.505, and not the 0.5 that was set, because the filter holds the
    // whole step 48.
    EXPECT_EQ(value, 49.0f * (1.0f / 97.0f));
    ASSERT_TRUE(processor->SetParameter(596, 0.25f));
    EXPECT_FLOAT_EQ(FilterValue(596), -0.5f);
    ASSERT_TRUE(processor->GetParameter(596, &value));
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(CorrinVProcessorTest, KeyColoursAreParametersAndModelColoursAreReported)
{
    Process();
    // Index 1040 is key 10. The colour is a whole number, so 3.7 is read back as 3.
    ASSERT_TRUE(processor->SetParameter(1040, 3.7f));
    float value = 0.0f;
    ASSERT_TRUE(processor->GetParameter(1040, &value));
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(Reports(Process(), 1040)) << "a colour set as a parameter is not reported";
    // Only acceptance is checked for these values; which colour they leave behind is not.
    for (float hostile : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f})
        EXPECT_TRUE(processor->SetParameter(1041, hostile));

    EXPECT_TRUE(processor->SetKeyColour(60, 6));
    EXPECT_FALSE(processor->SetKeyColour(128, 6));
    EXPECT_FALSE(processor->SetKeyColour(-1, 6));
    // Key 60 is read back through parameter 1030 + 60 = 1090.
    ASSERT_TRUE(processor->GetParameter(1090, &value));
    EXPECT_EQ(value, 6.0f);
    const CallerBlock reported = Process();
    // One changed key makes the report list all 128, with the key number as position in the list.
    ASSERT_EQ(reported.data.outParameterChangeCount, 128u);
    EXPECT_EQ(reported.data.outParameterChanges[60].index, 1090u);
    EXPECT_EQ(reported.data.outParameterChanges[60].value, 6.0f);
    EXPECT_FALSE(Reports(Process(), 1090));
    EXPECT_TRUE(processor->SendByte(1));
    EXPECT_TRUE(processor->SendToHost(22, nullptr, 0));
}

TEST_F(CorrinVProcessorTest, PresetLoadingHoldsReportsDropsNoteOnsAndRepeatsTheLastBlock)
{
    // The note must be sounding before loading starts, otherwise the repeated block below would be
    // silent.
    const std::vector<float> playing = Render(*processor, 4096, 256, {Midi(0x90, 60, 100, 64)});
    ASSERT_GT(Energy(playing, 4096, 8192), 0.0);
    ASSERT_TRUE(processor->SetParameter(1029, 1.0f));
    EXPECT_TRUE(processor->IsPresetLoading());
    const CallerBlock held = Process(64);
    EXPECT_EQ(held.data.outParameterChangeCount, 9999u) << "no parameter report while loading";
    // 0.5 still counts as loading; 0.0 below ends it.
    ASSERT_TRUE(processor->SetParameter(1029, 0.5f));
    EXPECT_TRUE(processor->IsPresetLoading());
    const CallerBlock repeated = Process(96);
    // The engine's block is 32 frames long, so a repeated block shows as each frame being equal to
    // the one 32 frames earlier.
    for (uint32_t frame = 32; frame < 96; ++frame)
        EXPECT_EQ(repeated.left[frame], repeated.left[frame - 32]) << frame;
    // Silence would pass the comparison above as well, so the repeated block must also carry
    // sound.
    EXPECT_GT(Energy(repeated.left, 0, 96), 0.0);
    ASSERT_TRUE(processor->SetParameter(1029, 0.0f));
    EXPECT_FALSE(processor->IsPresetLoading());

    // A note-on while loading never sounds; the note-off of the held note passes.
    ASSERT_TRUE(processor->SetParameter(1029, 1.0f));
    Process(32, {Midi(0x80, 60, 0), Midi(0x90, 64, 100)});
    ASSERT_TRUE(processor->SetParameter(1029, 0.0f));
    // 44100 frames give the released note time to fade. The end must be exactly zero, which also
    // fails if the note-on of key 64 got through.
    const std::vector<float> after = Render(*processor, 44100, 512, {});
    EXPECT_EQ(Energy(after, after.size() - 4096, after.size()), 0.0) << "every voice released";
}

TEST_F(CorrinVProcessorTest, PanicSilencesWhateverTheValue)
{
    const std::vector<float> playing =
        Render(*processor, 8192, 512, {Midi(0x90, 60, 100, 64), Midi(0x90, 64, 100, 64)});
    ASSERT_GT(Energy(playing, 8192, 16384), 0.0);
    // Zero is the value that could be mistaken for "off". No note-off is sent, so the silence has
    // to come from this parameter alone.
    ASSERT_TRUE(processor->SetParameter(1028, 0.0f));
    const std::vector<float> after = Render(*processor, 44100, 512, {});
    EXPECT_EQ(Energy(after, after.size() - 4096, after.size()), 0.0);
}

TEST_F(CorrinVProcessorTest, TooltipRequestReportsTheParametersTextOnce)
{
    // The kernel's parameter display of index 12: unit 1 is a frequency.
    processor->GetAudioFilter().OnParameterDisplay(1, 10, 0, 1, 814.0f, 12);
    // The value of parameter 1026 is the index of the parameter whose text is wanted.
    ASSERT_TRUE(processor->SetParameter(1026, 12.0f));
    CallerBlock block = Process();
    ASSERT_EQ(block.data.outDataParameterCount, 1u);
    const DataParameter& tooltip = *block.data.outDataParameters;
    EXPECT_EQ(tooltip.id, 1025u);
    EXPECT_EQ(tooltip.size, 256u);
    EXPECT_STREQ(static_cast<const char*>(tooltip.data), "814.00 Hz");
    EXPECT_EQ(Process().data.outDataParameterCount, 0u) << "reported once";

    // Without a display text the parameter's own text answers.
    ASSERT_TRUE(processor->SetParameter(1026, 13.9f));
    block = Process();
    ASSERT_EQ(block.data.outDataParameterCount, 1u);
    juce::String text;
    // 13.9 asks for index 13: the fraction is cut, not rounded.
    EXPECT_EQ(std::string(static_cast<const char*>(block.data.outDataParameters->data)),
              processor->GetAudioFilter().GetParameterText(text, 13).toStdString());

    ASSERT_TRUE(processor->SetParameter(1026, 1030.0f));
    EXPECT_EQ(Process().data.outDataParameterCount, 0u) << "beyond the table: ignored";
    ASSERT_TRUE(processor->SetParameter(1026, -3.0f));
    block = Process();
    // A negative index still gives a report, with an empty text, whereas 1030 above gave none.
    ASSERT_EQ(block.data.outDataParameterCount, 1u);
    EXPECT_STREQ(static_cast<const char*>(block.data.outDataParameters->data), "");
}

TEST_F(CorrinVProcessorTest, KeyStatesAndTheEnginesNoteDisplaysBecomeOutputEvents)
{
    Process();
    EXPECT_TRUE(processor->SetKeyState(64, true));
    CallerBlock block = Process();
    ASSERT_EQ(block.data.outEventCount, 1u);
    // A key state carries no velocity, so a pressed key is sent with 64 and a released one with 0.
    EXPECT_EQ(block.data.outEvents[0].midi, 0x90u | 64u << 8 | 64u << 16);
    EXPECT_EQ(block.data.outEvents[0].sampleOffset, 0);
    EXPECT_EQ(block.data.outEvents[0].kind, 3u);
    EXPECT_TRUE(processor->SetKeyState(64, false));
    block = Process();
    ASSERT_EQ(block.data.outEventCount, 1u);
    EXPECT_EQ(block.data.outEvents[0].midi, 0x80u | 64u << 8);
    EXPECT_EQ(Process().data.outEventCount, 0u);

    // The engine's note display reaches the caller through the audio filter.
    const uint8_t pressed[2] = {60, 0x90};
    // The notification's bytes are the note and then the status, the reverse of their order in the
    // packed event.
    processor->GetAudioFilter().OnKernelNotification(0, 40, 0, pressed, 2);
    block = Process();
    ASSERT_EQ(block.data.outEventCount, 1u);
    EXPECT_EQ(block.data.outEvents[0].midi, 0x90u | 60u << 8 | 64u << 16);
}

TEST_F(CorrinVProcessorTest, StateSizeProtocol)
{
    uint32_t size = 0;
    // A null buffer asks only for the size, which the caller then uses to allocate.
    ASSERT_TRUE(processor->GetState(nullptr, &size));
    ASSERT_GT(size, 0u);
    const uint32_t length = size;
    // The four extra bytes show whether the copy runs past the state's end.
    std::vector<uint8_t> state(length + 4, 0xEE);
    // A buffer that is too small is refused, but the needed size is still written back, so the
    // next call can pass it on unchanged.
    size = 1;
    EXPECT_FALSE(processor->GetState(state.data(), &size));
    EXPECT_EQ(size, length);
    EXPECT_EQ(state[0], 0xEE) << "nothing copied";
    ASSERT_TRUE(processor->GetState(state.data(), &size));
    EXPECT_EQ(state[length], 0xEE) << "exactly the state's bytes";
    const uint8_t start[] = {0, 0, 0, 0, 'M', 'U', 'L', 'T', 'I', 0};
    EXPECT_EQ(std::memcmp(state.data(), start, sizeof(start)), 0);
}

TEST_F(CorrinVProcessorTest, HostBlockSizesDoNotChangeTheOutput)
{
    // Events on 32-frame boundaries: their place inside a block is not used.
    const std::vector<ProcessorEvent> events = {Midi(0x90, 60, 100, 32),   Midi(0x90, 67, 90, 1024),
                                                Midi(0xB0, 64, 127, 2048), Midi(0x80, 60, 0, 3072),
                                                Midi(0xB0, 64, 0, 4096),   Midi(0x80, 67, 0, 5120)};
    constexpr uint32_t kFrames = 8192;
    std::vector<float> reference;
    // The engine's own block size comes first and becomes the reference. Sizes 1 and 31 spread a
    // block over several calls, 100 ends inside one, and 512 and 4096 hold many.
    for (uint32_t blockFrames : {32u, 1u, 31u, 100u, 512u, 4096u})
    {
        // Notes and block position carry over between calls, so each size needs a processor of its
        // own.
        std::unique_ptr<CorrinVProcessor> fresh = MakeProcessor();
        const std::vector<float> rendered = Render(*fresh, kFrames, blockFrames, events);
        // There are two values per frame, so 64 values cover the one block by which the output
        // lags.
        for (size_t i = 0; i < 64; ++i)
            ASSERT_EQ(rendered[i], 0.0f) << "the first 32 frames are silence";
        if (reference.empty())
        {
            reference = rendered;
            ASSERT_GT(Energy(reference, 0, reference.size()), 0.0);
            continue;
        }
        ASSERT_EQ(rendered.size(), reference.size());
        // Differences are counted, so a failure prints one number per block size instead of
        // thousands of lines.
        size_t differing = 0;
        for (size_t i = 0; i < rendered.size(); ++i)
            differing += rendered[i] != reference[i];
        EXPECT_EQ(differing, 0u) << "host blocks of " << blockFrames;
    }
}

TEST_F(CorrinVProcessorTest, SetupGivesTheEngineItsSampleRate)
{
    EXPECT_TRUE(processor->Setup(ProcessSetup{48000.0f}));
    // A block is rendered before the rate is read from the engine's context.
    Process();
    EXPECT_EQ(processor->GetAudioFilter().GetKernel()->Context().sampleRate, 48000.0f);
}

TEST_F(CorrinVProcessorTest, DenormalsAreFlushedOnlyWhileABlockRenders)
{
    Process();
    EXPECT_FALSE(Quindel::Platform::AreDenormalsFlushed());
    {
        // A caller that flushes on its own keeps its setting.
        const Quindel::Platform::ScopedFlushDenormals callerFlushes;
        Process();
        EXPECT_TRUE(Quindel::Platform::AreDenormalsFlushed());
    }
    EXPECT_FALSE(Quindel::Platform::AreDenormalsFlushed());
}

TEST(CorrinVProcessorLifetime, TheMessageManagerGoesWithTheLastProcessor)
{
    // Uses TEST without the fixture, whose own processor would be a third holder and keep the
    // manager alive.
    auto first = std::make_unique<CorrinVProcessor>();
    auto second = std::make_unique<CorrinVProcessor>();
    uint32_t size = 0;
    ASSERT_TRUE(first->GetState(nullptr, &size));
    std::vector<uint8_t> state(size);
    ASSERT_TRUE(first->GetState(state.data(), &size));
    ASSERT_TRUE(first->SetState(state.data(), size)); // asks for the message thread
    // The manager must exist at this point, or the final check for null would prove nothing. The
    // lookup that does not create one is used so that the test itself never brings it into being.
    ASSERT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    first.reset();
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr) << "still used by the other processor";
    second.reset();
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
}
