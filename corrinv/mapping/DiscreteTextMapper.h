#pragma once

#include "mapping/ParameterMapperDiscrete.h"

#include <initializer_list>
#include <vector>

namespace Quindel::Processor
{

// A discrete mapper with a fixed list of stored values and one text per step; a value whose
// step falls outside the list has the empty text.
class DiscreteTextMapper : public ParameterMapperDiscrete
{
public:
    DiscreteTextMapper(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                       int programNumber, int instance, int parameter, std::initializer_list<int> values,
                       std::initializer_list<const char*> texts);

    void WriteValueText(ValueText& out, int index, float value) override;

private:
    std::vector<const char*> mTexts;
};

} // namespace Quindel::Processor
