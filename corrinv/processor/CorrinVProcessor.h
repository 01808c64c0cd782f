#pragma once

#include "engine/program/NKSHostNotifier.h"
#include "filter/CorrinAudioFilter.h"
#include "processor/IHighLevelProcessor.h"
#include "processor/ProcessorReports.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace Quindel::Processor
{
// The instrument's processor: cuts the caller's blocks into 32-frame blocks
// for its audio filter, maps the caller's parameter indices (the filter's
// parameters, then one colour per MIDI key) and reports changed values, the
// tooltip and the engine's note displays back to the caller.
class CorrinVProcessor : public IHighLevelProcessor<0, 2, 32>, public NKSHostNotifier, private ReportValueSource
{
public:
    static constexpr uint32_t kKeyColourCount = Quindel::Processor::kKeyColourCount;
    static constexpr uint32_t kTooltipUpdateIndex = 1026;
    static constexpr uint32_t kAftertouchIndex = 1027;
    static constexpr uint32_t kPanicIndex = 1028;
    static constexpr uint32_t kPresetLoadingIndex = 1029;
    static constexpr uint32_t kUnusedIndex = 1011;
    static constexpr uint32_t kSplitKeyIndex = 972;

    CorrinVProcessor();
    ~CorrinVProcessor() override;

    bool Setup(const ProcessSetup& setup) override;
    bool SetState(const void* data, uint32_t size) override;
    bool GetState(void* data, uint32_t* size) override;
    bool GetParameter(uint32_t index, float* value) override;
    bool SetParameter(uint32_t index, float value) override;
    bool GetParameterName(uint32_t index, ParameterInfo* info) override;
    bool GetParameterInfo(uint32_t index, uint32_t* id, ParameterInfo* info) override;

    uint32_t GetParameterCount() override;
    void RenderAudio(float** inputs, float** outputs, uint32_t frames, const ProcessData& block) override;
    int ProcessEvents(const ProcessorEventList& events) override;
    bool GetParameterChanges(ParameterChange** list, uint32_t* count) override;
    bool GetDataParameterChanges(DataParameter** list, uint32_t* count) override;
    bool GetOutputEvents(ProcessorEvent** list, uint32_t* count) override;

    bool SetKeyColour(int key, int colour) override;
    bool SetKeyState(int key, bool on) override;
    bool SendToHost(int opcode, const void* data, int size) override;

    // Between the caller's values and the filter's: a few curve points are
    // bipolar in the filter, and the split key is a key number there.
    static float ParameterFromHost(uint32_t index, float value);
    static float ParameterToHost(uint32_t index, float value);
    // Steps reported for a stepped parameter, 0 for a continuous one.
    static uint32_t StepCount(uint32_t index);

    CorrinAudioFilter& GetAudioFilter() { return *mAudioFilter; }
    bool IsPresetLoading() const { return mPresetLoading; }

private:
    float GetFilterValue(uint32_t index) override;
    float GetFeedbackValue(uint32_t index) override;
    uint32_t FilterParameterCount() const { return mParameterCount - kKeyColourCount; }
    void SetPresetLoading(float value);
    void RequestTooltip(float value);
    void DeliverMidi(const ProcessorEventEntry& entry);

    bool mPresetLoading = false;
    std::unique_ptr<CorrinAudioFilter> mAudioFilter;
    ProcessorReports mReports;
    // A tooltip's value text is written here: the request may come inside Process.
    ValueText mTooltipText;
    uint32_t mParameterCount = 0;
    // Carries one event at a time to the filter; its storage is kept.
    juce::MidiBuffer mEventMidi;
    juce::MidiBuffer mNoMidi;
    juce::AudioBuffer<float> mNoAudio;
};
} // namespace Quindel::Processor
