#pragma once

#include "mapping/DiscreteTextMapper.h"

namespace Quindel::Processor
{

// VCO 2's wave shape; the stored codes are not in step order.
class Vco2WaveMapper : public DiscreteTextMapper
{
public:
    Vco2WaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                   int programNumber);
};

} // namespace Quindel::Processor
