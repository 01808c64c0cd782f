/*
 * Writes the portamento time into program 1, or into programs 1 and 2, according to the mode the
 * portamento switch last set here.
 */
#include "mapping/ParameterMapperPortamentoAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/PortamentoWords.h"

namespace Quindel::Processor
{

ParameterMapperPortamentoAmount::ParameterMapperPortamentoAmount(ParameterMapping* owner, const juce::String& id,
                                                                 const juce::String& name,
                                                                 corrinv::CorrinKernelProgram* model)
    : mModel(model), mOwner(owner)
{
    mId = id;
    mName = name;
}

int ParameterMapperPortamentoAmount::SetValue(int index, float value)
{
    // With kOff neither condition holds and the model is left alone; the owner still caches the
    // value, and the switch reads it from there later.
    if (mMode == kBothParts || mMode == kFirstPartOnly)
        SetPortamentoTime(*mModel, 1, value, index);
    if (mMode == kBothParts)
        SetPortamentoTime(*mModel, 2, value, index);
    return 0;
}

float ParameterMapperPortamentoAmount::GetValue(int)
{
    return kNoValue;
}

} // namespace Quindel::Processor
