#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapperPortamentoAmount;
class ParameterMapping;

// The three-position portamento switch: both parts, off, or part 1 only. It tells the amount
// mapper its mode and writes the portamento time of programs 1 to 4 at once.
class ParameterMapperPortamentoIncrement : public ParameterMapper
{
public:
    ParameterMapperPortamentoIncrement(ParameterMapperPortamentoAmount* amount, const juce::String& id,
                                       const juce::String& name, corrinv::CorrinKernelProgram* model,
                                       ParameterMapping* owner, int amountIndex);

    int SetValue(int index, float value) override;
    // The owner's cache holds the position.
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    ParameterMapperPortamentoAmount* mAmount;
    ParameterMapping* mOwner;
    int mAmountIndex;
    corrinv::CorrinKernelProgram* mModel;
};

} // namespace Quindel::Processor
