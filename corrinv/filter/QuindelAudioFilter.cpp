/*
 * Drives the kernel with MIDI and audio requests and gives the host access to parameters by index.
 * Initialize takes the kernel from CreateKernel and has to run before ProcessBlock; a derived
 * class then sets the program and parameter table, and until it does, parameter reads give 0 or
 * empty text. ProcessBlock handles the block's MIDI first, then draws audio from a store that the
 * kernel refills in fixed pieces.
 */
#include "filter/QuindelAudioFilter.h"

#include <algorithm>

#include "filter/QCPresetStreams.h"

namespace Quindel::Processor
{

namespace
{

// Short messages read as padded with 0, so a one-byte 0xFA gives 0 for both data bytes.
int DataByte(const juce::MidiMessage& message, int index)
{
    return index < message.getRawDataSize() ? message.getRawData()[index] : 0;
}

} // namespace

void QuindelAudioFilter::KernelDeleter::operator()(corrinv::SoftwareKernel* kernel) const
{
    kernel->Terminate();
    delete kernel;
}

// The clamp keeps a negative count from becoming a huge vector size. Texts start zeroed, so
// GetDisplayText gives empty text until a display arrives.
QuindelAudioFilter::QuindelAudioFilter(int parameterCount)
    : mParameterCount(parameterCount), mDisplayTexts(static_cast<size_t>(std::max(parameterCount, 0)), DisplayText{})
{
}

QuindelAudioFilter::~QuindelAudioFilter()
{
    // Ends callbacks into this object before the kernel's deleter terminates the kernel.
    if (mKernel)
        mKernel->RemoveListener(this);
}

void QuindelAudioFilter::OnMapperValueChanged(int, float) {}

bool QuindelAudioFilter::Initialize()
{
    // Replacing an earlier kernel runs KernelDeleter on it, which terminates it before deleting
    // it.
    mKernel.reset(CreateKernel());
    mKernel->Initialize();
    mKernel->AddListener(this);
    return true;
}

bool QuindelAudioFilter::IsTableIndex(int index) const
{
    return mParameters != nullptr && index >= 0 && index < mParameters->GetCount();
}

void QuindelAudioFilter::ApplyParameter(int index, float value)
{
    if (IsTableIndex(index))
        mParameters->SetValue(index, value);
}

void QuindelAudioFilter::SetSampleRate(double sampleRate)
{
    if (mKernel)
        mKernel->SetSampleRate(sampleRate);
}

void QuindelAudioFilter::Shutdown() {}

void QuindelAudioFilter::DoNothing() {}

void QuindelAudioFilter::ProcessBlock(juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midi)
{
    // Event positions inside the block are not used. Audio still in the store from an earlier call
    // plays first, so events are heard from the next refill on.
    for (const juce::MidiMessageMetadata event : midi)
        HandleMidiMessage(event.getMessage());

    const int frames = buffer.getNumSamples();
    // A mono buffer gets just the left channel, and channels beyond kChannels are not written.
    const int channels = std::min(buffer.getNumChannels(), kChannels);
    float left[kPieceFrames];
    float right[kPieceFrames];
    float* local[kChannels] = {left, right};
    for (int start = 0; start < frames; start += kPieceFrames)
    {
        const int piece = std::min(kPieceFrames, frames - start);
        RenderFrames(local, piece);
        for (int c = 0; c < channels; ++c)
            buffer.copyFrom(c, start, local[c], piece);
    }
}

// Bridges the kernel's fixed piece size and arbitrary request sizes; frames left over wait in
// mStore for the next call. If pieces were 64 frames with 10 left, a request for 30 would copy
// store frames 54 to 63, refill, copy 0 to 19 and leave 44.
void QuindelAudioFilter::RenderFrames(float** destination, int frames)
{
    int written = 0;
    while (frames > 0)
    {
        if (mStoreFramesLeft == 0)
        {
            mKernel->Process(nullptr, 0, kChannels, mStoreChannels, kPieceFrames);
            mStoreFramesLeft = kPieceFrames;
            continue;
        }
        const int m = std::min(mStoreFramesLeft, frames);
        const int from = kPieceFrames - mStoreFramesLeft;
        for (int c = 0; c < kChannels; ++c)
            std::copy(mStore[c] + from, mStore[c] + from + m, destination[c] + written);
        written += m;
        mStoreFramesLeft -= m;
        frames -= m;
    }
}

void QuindelAudioFilter::HandleMidiMessage(const juce::MidiMessage& message)
{
    const int status = DataByte(message, 0);
    const int data1 = DataByte(message, 1);
    const int data2 = DataByte(message, 2);
    // The mask drops the channel, so a message is handled alike on all 16 channels, while the
    // kernel still gets the full status byte.
    switch (status & 0xF0)
    {
    case 0x80:
    case 0x90: mKernel->HandleNote(status, data1, data2); return;
    case 0xE0: mKernel->HandlePitchBend(status, data1, data2); return;
    case 0xB0:
        // Controller 64 is the hold pedal, down from 64 upwards: 63 releases and 64 holds.
        // Controller 123 is All Notes Off.
        if (data1 == 64)
            SetHold(data2 >= 64);
        else if (data1 == 123)
            mKernel->AllNotesOff();
        return;
    case 0xA0:
    case 0xD0: mKernel->HandlePressure(status, data1, data2); return;
    default: break;
    }
    // System messages use the low four bits as part of their type, so start (0xFA) and stop (0xFC)
    // are compared with the whole status.
    if (status == 0xFA)
        mKernel->TopTriggerOn();
    else if (status == 0xFC)
        mKernel->TopTriggerOff();
}

int QuindelAudioFilter::GetNumParameters()
{
    return mParameterCount;
}

bool QuindelAudioFilter::IsMainParameter(int)
{
    return true;
}

juce::String& QuindelAudioFilter::GetParameterID(juce::String& out, int index)
{
    if (mParameters == nullptr)
        return out = juce::String();
    return mParameters->GetParameterID(out, index);
}

juce::String& QuindelAudioFilter::GetParameterName(juce::String& out, int index)
{
    if (mParameters == nullptr)
        return out = juce::String();
    return mParameters->GetParameterName(out, index);
}

float QuindelAudioFilter::GetParameter(int index)
{
    return IsTableIndex(index) ? mParameters->GetValue(index) : 0.0f;
}

juce::String& QuindelAudioFilter::GetParameterText(juce::String& out, int index)
{
    if (mParameters == nullptr)
        return out = juce::String();
    return mParameters->GetParameterText(out, index);
}

void QuindelAudioFilter::WriteParameterText(ValueText& out, int index)
{
    if (mParameters == nullptr)
        out.Set("");
    else
        mParameters->WriteParameterText(out, index);
}

// The loading test sits here and not in ApplyParameter, which sets the value even during a load.
void QuindelAudioFilter::SetParameter(int index, float value)
{
    if (!IsLoading())
        ApplyParameter(index, value);
}

// Program numbers shown to the host count from 1, so index 0 gives "1".
juce::String& QuindelAudioFilter::GetProgramName(juce::String& out, int index)
{
    return out = juce::String(index + 1);
}

juce::String& QuindelAudioFilter::GetProgramText(juce::String& out, int index)
{
    return out = juce::String(index + 1);
}

void QuindelAudioFilter::SetParameterFromHost(int index, float value)
{
    SetParameter(index, value);
}

// Does nothing in the base class; HandleMidiMessage calls it for the pedal, and a derived class
// maps it to its own parameters.
void QuindelAudioFilter::SetHold(bool) {}

void QuindelAudioFilter::OnKernelNotification(int, int, int, const void*, int) {}

void QuindelAudioFilter::OnParameterDisplay(int, int, int, int unit, float value, int32_t parameterIndex)
{
    // The kernel is not expected to name an index outside the texts; such a display is dropped.
    if (parameterIndex < 0 || static_cast<size_t>(parameterIndex) >= mDisplayTexts.size())
        return;
    // The text is kept by parameter index until the next display for that index overwrites it.
    DisplayText& text = mDisplayTexts[static_cast<size_t>(parameterIndex)];
    FormatParameterDisplay(unit, value, text.data(), text.size());
}

void QuindelAudioFilter::SetHostNotifier(Quindel::NKSHostNotifier* notifier)
{
    // Stored even while there is no program, so that one created later can still be given it.
    mHostNotifier = notifier;
    if (mProgram != nullptr)
        mProgram->SetNotifier(notifier);
}

const char* QuindelAudioFilter::GetDisplayText(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mDisplayTexts.size())
        return "";
    // Points into the filter's own storage: the pointer is valid while the filter lives, and its
    // text changes with the next display for this index.
    return mDisplayTexts[static_cast<size_t>(index)].data();
}

// Needs mProgram to be set, so it may be called only once a derived class has created its model.
void QuindelAudioFilter::ReadPartProgram(int part, juce::InputStream& in)
{
    QCPresetInputStream adapter(in);
    mProgram->ReadProgram(part, adapter);
}

void QuindelAudioFilter::WritePartProgram(int part, juce::OutputStream& out)
{
    QCPresetOutputStream adapter(out);
    mProgram->WriteProgram(part, adapter);
}

} // namespace Quindel::Processor
