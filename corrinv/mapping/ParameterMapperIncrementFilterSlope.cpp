/*
 * Writes a two-step filter slope into one module parameter, then has the owner apply the part's
 * resonance again. Reading treats any word other than 0 as the steeper slope, and the text is made
 * from the value alone, without asking the model.
 */
#include "mapping/ParameterMapperIncrementFilterSlope.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kSlope12 = 0;
constexpr int kSlope24 = 1;
// Position of the resonance among a part's parameters. It is combined with a part number that
// counts from 0, so program 2 is part 1.
constexpr int kResonanceIndex = 13;
} // namespace

ParameterMapperIncrementFilterSlope::ParameterMapperIncrementFilterSlope(ParameterMapping* owner,
                                                                         const juce::String& id,
                                                                         const juce::String& name,
                                                                         corrinv::CorrinKernelProgram* model,
                                                                         int programNumber, int instance, int parameter)
    : mModel(model), mOwner(owner), mProgramNumber(programNumber), mInstance(instance), mParameter(parameter)
{
    mId = id;
    mName = name;
}

int ParameterMapperIncrementFilterSlope::SetValue(int, float value)
{
    const int slope = StepOfValue(2, value) == 1 ? kSlope24 : kSlope12;
    // The new slope must be in the model before the resonance is applied again; in the opposite
    // order the resonance would be worked out for the old slope.
    mModel->SetModuleParameter(mProgramNumber, mInstance, mParameter, static_cast<int16_t>(slope), -1, -1);
    // Only the two parts have a resonance parameter in the table.
    if (mProgramNumber == 1 || mProgramNumber == 2)
        mOwner->ReapplyValue(PartParameterIndex(kResonanceIndex, mProgramNumber - 1));
    return 0;
}

float ParameterMapperIncrementFilterSlope::GetValue(int)
{
    return mModel->GetModuleParameter(mProgramNumber, mInstance, mParameter) != kSlope12 ? 1.0f : 0.0f;
}

void ParameterMapperIncrementFilterSlope::WriteValueText(ValueText& out, int, float value)
{
    out.Set(NearestInteger(value) == 1 ? "24dB" : "12dB");
}

} // namespace Quindel::Processor
