/*
 * Pairs stored codes with texts by position, so both lists must keep the same order and length:
 * step 0, "Sine", stores code 2.
 */
#include "mapping/LfoWaveMapper.h"

namespace Quindel::Processor
{

LfoWaveMapper::LfoWaveMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                             int programNumber)
    : DiscreteTextMapper(id, name, model, programNumber, 23, 16, {2, 0, 1, 5}, {"Sine", "Saw", "Square", "Noise"})
{
}

} // namespace Quindel::Processor
