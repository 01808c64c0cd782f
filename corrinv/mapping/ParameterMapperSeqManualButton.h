#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// The sequencer's manual trigger button: a push that is not read back.
class ParameterMapperSeqManualButton : public ParameterMapper
{
public:
    ParameterMapperSeqManualButton(const juce::String& id, const juce::String& name,
                                   corrinv::CorrinKernelProgram* model, int programNumber);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgramNumber;
};

} // namespace Quindel::Processor
