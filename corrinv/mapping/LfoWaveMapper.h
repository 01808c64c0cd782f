#pragma once

#include "mapping/DiscreteTextMapper.h"

namespace Quindel::Processor
{

// The voice LFO's wave shape; the stored codes are not in step order.
class LfoWaveMapper : public DiscreteTextMapper
{
public:
    LfoWaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                  int programNumber);
};

} // namespace Quindel::Processor
