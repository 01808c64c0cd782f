#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// The LFO trigger button: writes the second program-level key trigger of both programs,
// whatever the multi mode. It has no value of its own.
class ParameterMapperLFOButton : public ParameterMapper
{
public:
    ParameterMapperLFOButton(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

private:
    corrinv::CorrinKernelProgram* mModel;
};

} // namespace Quindel::Processor
