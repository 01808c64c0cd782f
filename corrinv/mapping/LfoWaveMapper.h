#pragma once

#include "mapping/ParameterMapperDiscrete.h"

namespace Quindel::Processor {

// The voice LFO's wave shape: four steps whose stored codes are not in step order.
class LfoWaveMapper : public ParameterMapperDiscrete {
public:
    LfoWaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                  int programNumber);

    juce::String& GetValueText(juce::String& out, int index, float value) override;
};

} // namespace Quindel::Processor
