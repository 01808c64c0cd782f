#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// The portamento time; the portamento switch decides which programs it reaches.
class ParameterMapperPortamentoAmount : public ParameterMapper
{
public:
    // Set by the switch: portamento in both parts, off, or in part 1 only.
    static constexpr int kBothParts = 0;
    static constexpr int kOff = 1;
    static constexpr int kFirstPartOnly = 2;

    ParameterMapperPortamentoAmount(ParameterMapping* owner, const juce::String& id, const juce::String& name,
                                    corrinv::CorrinKernelProgram* model);

    int SetValue(int index, float value) override;
    // The owner's cache holds the value.
    float GetValue(int index) override;

    void SetPortamentoMode(int mode) { mMode = mode; }
    int PortamentoMode() const { return mMode; }

private:
    corrinv::CorrinKernelProgram* mModel;
    ParameterMapping* mOwner;
    int mMode = kBothParts;
};

} // namespace Quindel::Processor
