#pragma once

#include "mapping/ParameterMapperDiscrete.h"

namespace Quindel::Processor
{

class ParameterMapping;

// The voice LFO's tempo sync; the rate means something else with sync on, so it is applied again.
class LfoSyncMapper : public ParameterMapperDiscrete
{
public:
    LfoSyncMapper(ParameterMapping* owner, const juce::String& id, const juce::String& name,
                  corrinv::CorrinKernelProgram* model, int programNumber);

    int SetValue(int index, float value) override;

private:
    ParameterMapping* mOwner;
};

} // namespace Quindel::Processor
