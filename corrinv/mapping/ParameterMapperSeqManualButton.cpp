/*
 * Passes the button value on to the program's manual trigger together with its parameter index,
 * and reports kNoValue on reading, so the owner answers with the last value it cached.
 */
#include "mapping/ParameterMapperSeqManualButton.h"

#include "mapping/ManualTrigger.h"

namespace Quindel::Processor
{

ParameterMapperSeqManualButton::ParameterMapperSeqManualButton(const juce::String& id, const juce::String& name,
                                                               corrinv::CorrinKernelProgram* model, int programNumber)
    : mModel(model), mProgramNumber(programNumber)
{
    mId = id;
    mName = name;
}

int ParameterMapperSeqManualButton::SetValue(int index, float value)
{
    SetManualTrigger(*mModel, mProgramNumber, value, index);
    return 0;
}

float ParameterMapperSeqManualButton::GetValue(int)
{
    return kNoValue;
}

} // namespace Quindel::Processor
