#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// One continuous module parameter: the value is stored as value x 16384.
class ParameterMapperNormal : public ParameterMapper
{
public:
    ParameterMapperNormal(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                          int programNumber, int instance, int parameter);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

protected:
    corrinv::CorrinKernelProgram* mModel;
    int mInstance;
    int mParameter;
    int mProgramNumber;
};

} // namespace Quindel::Processor
