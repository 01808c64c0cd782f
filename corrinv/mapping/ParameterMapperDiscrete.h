#pragma once

#include "mapping/ParameterMapper.h"

#include <initializer_list>
#include <vector>

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// One module parameter that holds one of count stored integers, one per step.
class ParameterMapperDiscrete : public ParameterMapper
{
public:
    ParameterMapperDiscrete(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                            int programNumber, int instance, int parameter, int count);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

protected:
    // Replaces the identity list, step by step from step 0; extra entries are ignored.
    void SetStoredValues(std::initializer_list<int> values);
    // The step a value selects, always inside the list.
    int StepOf(float value) const;
    int StepCount() const { return static_cast<int>(mValues.size()); }
    // The step whose stored value equals the model's word, or -1.
    int StoredStep() const;

    corrinv::CorrinKernelProgram* mModel;
    int mInstance;
    int mParameter;
    int mProgramNumber;
    std::vector<int> mValues;
};

} // namespace Quindel::Processor
