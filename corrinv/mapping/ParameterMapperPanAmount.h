#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// The oscillator mixer's balance: below the centre oscillator 2 fades out, above it
// oscillator 1; at the centre both play at full level.
class ParameterMapperPanAmount : public ParameterMapper
{
public:
    ParameterMapperPanAmount(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                             int programNumber);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
};

} // namespace Quindel::Processor
