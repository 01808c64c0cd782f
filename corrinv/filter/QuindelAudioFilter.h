#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include "engine/SoftwareKernel.h"
#include "engine/SoftwareKernelListener.h"
#include "engine/program/KernelProgram.h"
#include "engine/program/NKSHostNotifier.h"
#include "filter/ParameterDisplayText.h"
#include "mapping/ParameterMapping.h"

namespace Quindel::Processor
{

// The layer between the processor and the sound engine: owns the kernel, passes parameter
// calls to the parameter table, feeds MIDI to the kernel, renders in pieces of exactly 32
// frames whatever block length it is asked for, and keeps a display text per parameter.
// An instrument subclass supplies the kernel, the program model and the parameter table.
class QuindelAudioFilter : public MapperManagerListener, public corrinv::SoftwareKernelListener
{
public:
    static constexpr int kPieceFrames = 32;
    static constexpr int kChannels = 2;

    explicit QuindelAudioFilter(int parameterCount);
    QuindelAudioFilter(const QuindelAudioFilter&) = delete;
    QuindelAudioFilter& operator=(const QuindelAudioFilter&) = delete;

    void OnMapperValueChanged(int index, float value) override;
    virtual corrinv::SoftwareKernel* CreateKernel() = 0;
    ~QuindelAudioFilter() override;
    // Makes, initialises and listens to the kernel; subclasses call it first.
    virtual bool Initialize();
    // The parameter table's SetValue for indices inside the table; others are ignored.
    virtual void ApplyParameter(int index, float value);
    virtual void SetSampleRate(double sampleRate);
    virtual void Shutdown();
    virtual void DoNothing();
    // Handles the block's MIDI first, then fills channels 0 and 1 from 32-frame pieces.
    virtual void ProcessBlock(juce::AudioSampleBuffer& buffer, juce::MidiBuffer& midi);
    virtual int GetNumParameters();
    virtual bool IsMainParameter(int index);
    virtual juce::String& GetParameterID(juce::String& out, int index);
    virtual juce::String& GetParameterName(juce::String& out, int index);
    virtual float GetParameter(int index);
    virtual juce::String& GetParameterText(juce::String& out, int index);
    // The same text without allocating, for the tooltip on the audio thread.
    void WriteParameterText(ValueText& out, int index);
    // Dropped while a state is loading; otherwise ApplyParameter.
    virtual void SetParameter(int index, float value);
    virtual juce::String& GetProgramName(juce::String& out, int index);
    virtual juce::String& GetProgramText(juce::String& out, int index);
    virtual void SetParameterFromHost(int index, float value);
    virtual void SetHold(bool on);

    void OnKernelNotification(int part, int instance, int kind, const void* data, int size) override;
    // Formats the display text of parameterIndex from the kernel's value and unit code.
    void OnParameterDisplay(int part, int instance, int moduleParameter, int unit, float value,
                            int32_t parameterIndex) override;

    // One part's program through the stream adapters of the program model.
    void ReadPartProgram(int part, juce::InputStream& in);
    void WritePartProgram(int part, juce::OutputStream& out);

    // Hands out frames from the render store, rendering a new 32-frame piece when it is empty.
    void RenderFrames(float** destination, int frames);
    void HandleMidiMessage(const juce::MidiMessage& message);

    // The display text of a parameter, empty for an index outside the texts.
    const char* GetDisplayText(int index) const;

    // Kept here and passed on to the program model, which colours the keys through it.
    void SetHostNotifier(Quindel::NKSHostNotifier* notifier);
    Quindel::NKSHostNotifier* GetHostNotifier() const { return mHostNotifier; }
    corrinv::SoftwareKernel* GetKernel() const { return mKernel.get(); }
    corrinv::SoftwareKernelProgram* GetProgram() const { return mProgram; }
    ParameterMapping* GetParameterMapping() const { return mParameters; }
    bool IsLoading() const { return mLoading.load(std::memory_order_acquire); }

protected:
    void SetLoading(bool loading) { mLoading.store(loading, std::memory_order_release); }
    bool IsTableIndex(int index) const;

    // Set and owned by the subclass.
    corrinv::SoftwareKernelProgram* mProgram = nullptr;
    ParameterMapping* mParameters = nullptr;

private:
    struct KernelDeleter
    {
        void operator()(corrinv::SoftwareKernel* kernel) const;
    };
    using DisplayText = std::array<char, kDisplayTextBytes>;

    std::unique_ptr<corrinv::SoftwareKernel, KernelDeleter> mKernel;
    int mParameterCount;
    Quindel::NKSHostNotifier* mHostNotifier = nullptr;
    std::atomic<bool> mLoading{false};
    float mStore[kChannels][kPieceFrames] = {};
    float* mStoreChannels[kChannels] = {mStore[0], mStore[1]};
    int mStoreFramesLeft = 0;
    std::vector<DisplayText> mDisplayTexts;
};

} // namespace Quindel::Processor
