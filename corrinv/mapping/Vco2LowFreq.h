/*
 * Declares a mapper that presents one on/off parameter and writes it to two modules of a program.
 * It holds the model by raw pointer, so the model must outlive its calls.
 */
#pragma once

#include "mapping/ParameterMapper.h"

namespace corrinv
{
class CorrinKernelProgram;
}

namespace Quindel::Processor
{

// VCO 2's low-frequency switch; the noise source follows it.
class Vco2LowFreq : public ParameterMapper
{
public:
    Vco2LowFreq(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                int programNumber);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    corrinv::CorrinKernelProgram* mModel;
    int mProgramNumber;
};

} // namespace Quindel::Processor
