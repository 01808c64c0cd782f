#pragma once

#include "mapping/ParameterMapperNormal.h"

namespace Quindel::Processor
{

// The voice LFO's rate (instance 23, parameter 8) of one part's program.
class LfoRateMapper : public ParameterMapperNormal
{
public:
    LfoRateMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                  int programNumber);
};

} // namespace Quindel::Processor
