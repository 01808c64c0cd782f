/*
 * Links a continuous host value to one module parameter, converting it to a word on write and
 * leaving the conversion back to the model on read.
 */
#include "mapping/ParameterMapperNormal.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

ParameterMapperNormal::ParameterMapperNormal(const juce::String& id, const juce::String& name,
                                             corrinv::CorrinKernelProgram* model, int programNumber, int instance,
                                             int parameter)
    : mModel(model), mInstance(instance), mParameter(parameter), mProgramNumber(programNumber)
{
    // These members are inherited, so they are assigned in the body; the initialiser list can name
    // only this class's own.
    mId = id;
    mName = name;
    mCustom = false;
}

// A value of 0.5 is stored as 8192.
int ParameterMapperNormal::SetValue(int index, float value)
{
    // The word saturates instead of wrapping for values far outside 0..1.
    return mModel->SetModuleParameter(mProgramNumber, mInstance, mParameter, ValueToWord(value), -1, index);
}

float ParameterMapperNormal::GetValue(int)
{
    return mModel->GetModuleParameterFloat(mProgramNumber, mInstance, mParameter);
}

} // namespace Quindel::Processor
