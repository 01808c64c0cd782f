/*
 * Drives one switch into two modules, VCO 2 and the noise source, and reads it back from VCO 2
 * alone. A change made only to the noise module's parameter therefore does not show in GetValue.
 */
#include "mapping/Vco2LowFreq.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kVco2Instance = 3;
constexpr int kLowFrequencyParameter = 17;
constexpr int kNoiseInstance = 26;
constexpr int kNoiseLowFrequencyParameter = 13;
} // namespace

Vco2LowFreq::Vco2LowFreq(const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model,
                         int programNumber)
    : mModel(model), mProgramNumber(programNumber)
{
    mId = id;
    mName = name;
}

int Vco2LowFreq::SetValue(int index, float value)
{
    const int on = StepOfValue(2, value);
    // Only this write carries the parameter's index; the noise write below passes -1 in its place.
    mModel->SetModuleParameter(mProgramNumber, kVco2Instance, kLowFrequencyParameter, static_cast<int16_t>(on), -1,
                               index);
    mModel->SetModuleParameter(mProgramNumber, kNoiseInstance, kNoiseLowFrequencyParameter,
                               static_cast<int16_t>(on != 0 ? 1 : 0), -1, -1);
    return 0;
}

float Vco2LowFreq::GetValue(int)
{
    // SetValue stores 0 or 1 here, so the word already equals the normalised value and needs no
    // scaling.
    return static_cast<float>(mModel->GetModuleParameter(mProgramNumber, kVco2Instance, kLowFrequencyParameter));
}

void Vco2LowFreq::WriteValueText(ValueText& out, int, float value)
{
    out.Set(NearestInteger(value) == 1 ? "On" : "Off");
}

} // namespace Quindel::Processor
