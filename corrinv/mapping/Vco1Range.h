#pragma once

#include "mapping/DiscreteTextMapper.h"

namespace Quindel::Processor
{

// VCO 1's octave range, 16' down to 2'.
class Vco1Range : public DiscreteTextMapper
{
public:
    Vco1Range(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model, int programNumber);
};

} // namespace Quindel::Processor
