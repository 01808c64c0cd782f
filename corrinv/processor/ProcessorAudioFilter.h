#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace Quindel::Processor
{
class QuindelAudioFilter;

// What the processor needs of its instrument's audio filter beyond the
// generic QuindelAudioFilter: the plugin state and the feedback values.
class ProcessorAudioFilter
{
public:
    virtual ~ProcessorAudioFilter() = default;
    virtual QuindelAudioFilter& Filter() = 0;
    virtual void GetStateInformation(juce::MemoryBlock& destination) = 0;
    virtual void SetStateInformationAsync(const void* data, int size) = 0;
    virtual float GetFeedbackValue(int index) = 0;
};

// The adapter for an instrument filter class that has those operations.
template <typename InstrumentFilter>
class ProcessorAudioFilterOf : public ProcessorAudioFilter
{
public:
    QuindelAudioFilter& Filter() override { return mFilter; }
    void GetStateInformation(juce::MemoryBlock& destination) override { mFilter.GetStateInformation(destination); }
    void SetStateInformationAsync(const void* data, int size) override { mFilter.SetStateInformationAsync(data, size); }
    float GetFeedbackValue(int index) override { return mFilter.GetFeedbackValue(index); }
    InstrumentFilter& Instrument() { return mFilter; }

private:
    InstrumentFilter mFilter;
};
} // namespace Quindel::Processor
