#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

class ParameterMapping;

// Switches the low-pass filter between 12 and 24 dB per octave; the resonance depends on the
// slope, so the part's resonance is applied again after every switch.
class ParameterMapperIncrementFilterSlope : public ParameterMapper
{
public:
    ParameterMapperIncrementFilterSlope(ParameterMapping* owner, const juce::String& id, const juce::String& name,
                                        corrinv::CorrinKernelProgram* model, int programNumber, int instance,
                                        int parameter);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    ParameterMapping* mOwner;
    int mProgramNumber;
    int mInstance;
    int mParameter;
};

} // namespace Quindel::Processor
