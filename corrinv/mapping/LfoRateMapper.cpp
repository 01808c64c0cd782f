/*
 * Supplies just the instance and parameter numbers; reading, writing and text are inherited from
 * ParameterMapperNormal.
 */
#include "mapping/LfoRateMapper.h"

namespace Quindel::Processor
{

LfoRateMapper::LfoRateMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                             int programNumber)
    : ParameterMapperNormal(id, name, model, programNumber, 23, 8)
{
}

} // namespace Quindel::Processor
