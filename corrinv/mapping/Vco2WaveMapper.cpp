/*
 * Pairs wave codes with texts by position: sine stores 2, saw 0, rectangle 1 and noise 5.
 */
#include "mapping/Vco2WaveMapper.h"

namespace Quindel::Processor
{

Vco2WaveMapper::Vco2WaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                               int programNumber)
    : DiscreteTextMapper(id, name, model, programNumber, 3, 12, {2, 0, 1, 5}, {"Sine", "Saw", "Rectangle", "Noise"})
{
}

} // namespace Quindel::Processor
