/*
 * Checks how the audio filter cuts a host block into 32-frame kernel pieces, orders MIDI against
 * audio, formats display texts and guards its parameter calls. A test kernel writes the running
 * frame number into its master outputs, so a lost, repeated or shifted frame shows up as a wrong
 * sample value. It also logs blocks and trigger calls in one list, which makes their order
 * testable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilterFixtures.h"
#include "engine/CorrinVKernel.h"
#include "filter/QuindelAudioFilter.h"

namespace Quindel::Processor
{
namespace
{

// A kernel whose master outputs carry the number of each frame it renders, and which logs
// its blocks and top-level trigger calls in order.
class RampKernel : public corrinv::CorrinVKernel
{
public:
    // The base renders first and the ramp then replaces its result, so the filter picks up frame
    // numbers instead of synthesised sound. The negated right channel makes swapped channels fail
    // the comparison.
    void PostRender() override
    {
        CorrinVKernel::PostRender();
        for (int i = 0; i < 32; ++i)
        {
            mMasterLeft[i] = static_cast<float>(framesRendered + i);
            mMasterRight[i] = -static_cast<float>(framesRendered + i);
        }
        framesRendered += 32;
        log.push_back("block");
    }
    void TopTriggerOn() override { log.push_back("start"); }
    void TopTriggerOff() override { log.push_back("stop"); }

    int framesRendered = 0;
    std::vector<std::string> log;
};

class RampFilter : public QuindelAudioFilter
{
public:
    // Initialize needs CreateKernel, which is pure virtual in the base, so it has to run from this
    // constructor, where the override can be reached, and not from the base constructor.
    RampFilter() : QuindelAudioFilter(8) { Initialize(); }
    corrinv::SoftwareKernel* CreateKernel() override { return new RampKernel(); }
    void SetHold(bool on) override { holds.push_back(on); }

    RampKernel& Kernel() { return static_cast<RampKernel&>(*GetKernel()); }
    std::vector<bool> holds;
};

// The filter's output is the ramp times the kernel's gain; forming the product from the same
// floats allows comparison without a tolerance.
float RampValue(int frame)
{
    return static_cast<float>(frame) * corrinv::SoftwareKernel::kOutputGain;
}

TEST(AudioFilterRender, BlocksOfAnyLengthGetTheKernelOutputWithoutGapsOrRepeats)
{
    RampFilter filter;
    int frame = 0;
    int expectedPieces = 0;
    // The lengths meet the render store in different states: 100 leaves 28 frames, 28 empties it,
    // 0 must render nothing, 1 and 31 share one piece, and 33 runs over into a second.
    for (int length : {100, 28, 0, 1, 31, 33, 64, 7, 4096, 5})
    {
        juce::AudioSampleBuffer buffer(2, length);
        buffer.clear();
        juce::MidiBuffer midi;
        filter.ProcessBlock(buffer, midi);
        for (int i = 0; i < length; ++i, ++frame)
        {
            ASSERT_EQ(buffer.getSample(0, i), RampValue(frame)) << "frame " << frame;
            ASSERT_EQ(buffer.getSample(1, i), -RampValue(frame)) << "frame " << frame;
        }
        // A piece is rendered only when a frame is needed, so the count is rounded up: 128 frames
        // give 159 / 32 = 4 pieces, one frame more gives 160 / 32 = 5.
        expectedPieces = (frame + 31) / 32;
        EXPECT_EQ(filter.Kernel().framesRendered, 32 * expectedPieces) << "after a block of " << length;
    }
}

TEST(AudioFilterRender, AHundredFramesTakeFourPiecesAndLeaveTwentyEight)
{
    RampFilter filter;
    juce::AudioSampleBuffer buffer(2, 100);
    juce::MidiBuffer midi;
    filter.ProcessBlock(buffer, midi);
    EXPECT_EQ(filter.Kernel().framesRendered, 128);
    juce::AudioSampleBuffer next(2, 28);
    filter.ProcessBlock(next, midi);
    EXPECT_EQ(filter.Kernel().framesRendered, 128);
    EXPECT_EQ(next.getSample(0, 0), RampValue(100));
    EXPECT_EQ(next.getSample(0, 27), RampValue(127));
}

TEST(AudioFilterRender, ASampleRateChangeKeepsTheFramesAlreadyRendered)
{
    RampFilter filter;
    juce::MidiBuffer midi;
    juce::AudioSampleBuffer first(2, 10);
    filter.ProcessBlock(first, midi);
    // 22 of the 32 rendered frames are still in the store here. The next 30 frames take those,
    // numbers 10 to 31, then 8 from a new piece, so the change must not empty the store.
    filter.SetSampleRate(96000.0);
    juce::AudioSampleBuffer second(2, 30);
    filter.ProcessBlock(second, midi);
    EXPECT_EQ(second.getSample(0, 0), RampValue(10));
    EXPECT_EQ(second.getSample(0, 29), RampValue(39));
    EXPECT_EQ(filter.GetKernel()->Context().sampleRate, 96000.0f);
}

TEST(AudioFilterMidi, MessagesAreHandledBeforeAnyAudioOfTheBlock)
{
    RampFilter filter;
    juce::AudioSampleBuffer buffer(2, 100);
    juce::MidiBuffer midi;
    // Positions 10 and 90 lie inside the 100-frame block but do not delay the messages: both are
    // handled before the first of the four pieces.
    midi.addEvent(juce::MidiMessage::midiStart(), 10);
    midi.addEvent(juce::MidiMessage::midiStop(), 90);
    filter.ProcessBlock(buffer, midi);
    const std::vector<std::string> expected{"start", "stop", "block", "block", "block", "block"};
    EXPECT_EQ(filter.Kernel().log, expected);
}

TEST(AudioFilterMidi, TheHoldPedalEngagesFromSixtyFourAndOtherControllersDoNothing)
{
    RampFilter filter;
    juce::AudioSampleBuffer buffer(2, 0);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 64, 63), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(3, 64, 64), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 127), 0);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 64, 127), 0);
    filter.ProcessBlock(buffer, midi);
    // 63 gives off, 64 and 127 give on, and controller 1 adds no entry. The second message comes
    // on channel 3, which makes no difference.
    EXPECT_EQ(filter.holds, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(filter.Kernel().framesRendered, 0);
}

TEST(AudioFilterMidi, NotesReachTheKernelAndAllNotesOffReleasesThem)
{
    test::StateFilter filter;
    juce::MidiBuffer midi;
    juce::AudioSampleBuffer buffer(2, 64);
    filter.ProcessBlock(buffer, midi);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
    filter.ProcessBlock(buffer, midi);
    // Counts voices in the sounding state alone, so a result of 0 after all notes off does not
    // claim that the output is silent.
    auto sounding = [&filter]
    {
        int count = 0;
        for (int v = 0; v < corrinv::kVoiceCount; ++v)
            count += filter.GetKernel()->VoiceAt(v).GetState() == corrinv::Voice::kSounding ? 1 : 0;
        return count;
    };
    EXPECT_GT(sounding(), 0);
    juce::MidiBuffer off;
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    filter.ProcessBlock(buffer, off);
    EXPECT_EQ(sounding(), 0);
}

TEST(AudioFilterDisplay, FormatsTheKernelValueByUnit)
{
    struct DisplayCase
    {
        int unit;
        float value;
        const char* text;
    };
    // Whole-number units drop the fraction towards zero: -12.7 becomes -12 and 249.9 becomes 249.
    // For unit 3 the sign picks multiply or divide. 1e20 does not fit an int, so it has to be
    // clamped to 2147483647 before the conversion.
    const DisplayCase cases[] = {
        {0, -12.7f, "-12 db"},
        {1, 814.0f, "814.00 Hz"},
        {2, 120.9f, "120 bpm"},
        {3, 0.0f, "Stopped"},
        {3, 1.0f, "Tempo"},
        {3, 2.0f, "Tempo * 2"},
        {3, -4.0f, "Tempo / 4"},
        {4, 0.5f, "0.500000"},
        {5, 249.9f, "249 ms"},
        {6, 7.9f, "+7 semitone"},
        {6, -3.0f, "-3 semitone"},
        {7, 1.25f, "1.250000"},
        {8, 0.0f, "Off"},
        {8, 0.5f, "On"},
        {9, 50.0f, "50%"},
        {10, 90.0f, "90 deg"},
        {11, 3.0f, ""},
        {0, 1e20f, "2147483647 db"},
    };
    RampFilter filter;
    for (const DisplayCase& c : cases)
    {
        // The cases share slot 5, so the empty text for unit 11 also shows that the "90 deg"
        // before it is cleared. The last argument picks the slot, not module parameter 4.
        filter.OnParameterDisplay(1, 3, 4, c.unit, c.value, 5);
        EXPECT_STREQ(filter.GetDisplayText(5), c.text) << "unit " << c.unit << " value " << c.value;
    }
    EXPECT_STREQ(filter.GetDisplayText(4), "");
}

TEST(AudioFilterDisplay, AnIndexOutsideTheTextsIsDropped)
{
    RampFilter filter;
    filter.OnParameterDisplay(0, 0, 0, 0, 1.0f, 8);
    filter.OnParameterDisplay(0, 0, 0, 0, 1.0f, -1);
    EXPECT_STREQ(filter.GetDisplayText(8), "");
    EXPECT_STREQ(filter.GetDisplayText(7), "");
}

TEST(AudioFilterParameters, PassThroughTheTableAndAreDroppedWhileLoading)
{
    test::StateFilter filter;
    filter.SetParameter(300, 0.25f);
    EXPECT_EQ(filter.GetParameter(300), 0.25f);
    filter.SetParameterFromHost(301, 0.5f);
    EXPECT_EQ(filter.GetParameter(301), 0.5f);
    // Outside the table: ignored, empty texts.
    filter.SetParameter(5000, 1.0f);
    filter.SetParameter(-1, 1.0f);
    juce::String text("x");
    EXPECT_EQ(filter.GetParameterID(text, 5000), juce::String());
    EXPECT_EQ(filter.GetParameter(5000), 0.0f);

    // During a load SetParameter changes nothing while ApplyParameter still applies.
    const juce::MemoryBlock state = filter.GetState();
    filter.table->duringPartRead = [&filter]
    {
        filter.SetParameter(302, 0.75f);
        filter.ApplyParameter(303, 0.75f);
    };
    filter.SetState(state);
    EXPECT_EQ(filter.GetParameter(302), 0.0f);
    // This value proves that the hook ran during the load, so the 0 at index 302 comes from a
    // dropped call and not from a hook that was never called.
    EXPECT_EQ(filter.GetParameter(303), 0.75f);
    filter.table->duringPartRead = nullptr;
    filter.SetParameter(302, 0.75f);
    EXPECT_EQ(filter.GetParameter(302), 0.75f);
}

TEST(AudioFilterParameters, ProgramNamesCountFromOne)
{
    RampFilter filter;
    juce::String text;
    EXPECT_EQ(filter.GetProgramName(text, 4), "5");
    EXPECT_EQ(filter.GetProgramText(text, 0), "1");
    EXPECT_EQ(filter.GetNumParameters(), 8);
    EXPECT_TRUE(filter.IsMainParameter(7));
}

} // namespace
} // namespace Quindel::Processor
