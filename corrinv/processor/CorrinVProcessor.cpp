/*
 * Connects the generic block processing to a CorrinAudioFilter. Events go to the filter one by one
 * in empty blocks before the audio of the same block is rendered, and the filter's key displays
 * come back through the notifier calls into mReports. While a preset loads, rendering stops and
 * part of the events are dropped.
 */
#include "processor/CorrinVProcessor.h"

#include <algorithm>

#include <climits>
#include <cstring>

namespace Quindel::Processor
{
namespace
{
// An upper bound: JUCE finds a shorter message's length from its status byte.
constexpr int kEventBytes = 3;
} // namespace

CorrinVProcessor::CorrinVProcessor() : mAudioFilter(std::make_unique<CorrinAudioFilter>()), mNoAudio(0, 0)
{
    mEventMidi.ensureSize(16);
    mAudioFilter->Initialize();
    // The count is read after Initialize, and the filter learns of this object last, once the
    // count is set.
    mParameterCount = static_cast<uint32_t>(mAudioFilter->GetNumParameters()) + kKeyColourCount;
    mAudioFilter->SetHostNotifier(this);
}

CorrinVProcessor::~CorrinVProcessor()
{
    // The filter holds a pointer to this object. Resetting it here ends it while mReports still
    // exists; by member order the reports would go first.
    mAudioFilter->Shutdown();
    mAudioFilter.reset();
}

bool CorrinVProcessor::Setup(const ProcessSetup& setup)
{
    mAudioFilter->SetSampleRate(static_cast<double>(setup.sampleRate));
    return true;
}

bool CorrinVProcessor::SetState(const void* data, uint32_t size)
{
    mAudioFilter->SetStateInformationAsync(data, static_cast<int>(std::min<uint32_t>(size, INT_MAX)));
    return true;
}

bool CorrinVProcessor::GetState(void* data, uint32_t* size)
{
    juce::MemoryBlock state;
    mAudioFilter->GetStateInformation(state);
    const auto length = static_cast<uint32_t>(state.getSize());
    // A size of 0 asks for the length. A wrong size returns false with the right one, as the state
    // is built anew on each call.
    if (*size == 0)
    {
        *size = length;
        return true;
    }
    if (*size != length)
    {
        *size = length;
        return false;
    }
    std::memcpy(data, state.getData(), length);
    return true;
}

void CorrinVProcessor::RenderAudio(float** inputs, float** outputs, uint32_t frames, const ProcessData& block)
{
    // While a preset loads the caller hears the last rendered block again.
    if (mPresetLoading)
        return;
    mAudioFilter->GetKernel()->SetTempo(block.tempo);
    // Wraps the caller's channels without copying, so the filter writes straight into them.
    juce::AudioBuffer<float> buffer(outputs, 2, static_cast<int>(frames));
    mAudioFilter->ProcessBlock(buffer, mNoMidi);
}

int CorrinVProcessor::ProcessEvents(const ProcessorEventList& events)
{
    for (int i = 0; i < events.count; ++i)
    {
        const ProcessorEventEntry& entry = *events.entries[i];
        if (entry.type != 1)
            continue;
        // While a preset loads, nothing may start: note-ons, controllers,
        // pressure and system messages wait; note-offs still pass.
        if (mPresetLoading && (entry.midiData[0] & 0x90) == 0x90)
            continue;
        DeliverMidi(entry);
    }
    return 0;
}

void CorrinVProcessor::DeliverMidi(const ProcessorEventEntry& entry)
{
    mEventMidi.clear();
    mEventMidi.addEvent(entry.midiData, kEventBytes, 0);
    mAudioFilter->ProcessBlock(mNoAudio, mEventMidi);
}

bool CorrinVProcessor::SetKeyColour(int key, int colour)
{
    return mReports.ReportKeyColour(key, colour);
}

bool CorrinVProcessor::SetKeyState(int key, bool on)
{
    return mReports.QueueKeyState(key, on);
}

bool CorrinVProcessor::SendToHost(int, const void*, int)
{
    return true;
}
} // namespace Quindel::Processor
