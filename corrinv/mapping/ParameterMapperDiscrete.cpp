/*
 * Maps a host value onto a short list of integers, one per step, and stores the selected integer
 * in one module parameter. Writing goes from value to step to stored integer; reading searches the
 * list for the model's word and turns its position back into a value. Both directions and the text
 * use the same list.
 */
#include "mapping/ParameterMapperDiscrete.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

#include <algorithm>
#include <numeric>

namespace Quindel::Processor
{

ParameterMapperDiscrete::ParameterMapperDiscrete(const juce::String& id, const juce::String& name,
                                                 corrinv::CorrinKernelProgram* model, int programNumber, int instance,
                                                 int parameter, int count)
    : mModel(model), mInstance(instance), mParameter(parameter), mProgramNumber(programNumber),
      // A list needs at least one step to select from.
      mValues(static_cast<size_t>(std::max(count, 1)))
{
    mId = id;
    mName = name;
    std::iota(mValues.begin(), mValues.end(), 0);
}

void ParameterMapperDiscrete::SetStoredValues(std::initializer_list<int> values)
{
    // The shorter length wins: with five steps and three entries, steps 3 and 4 keep their
    // identity values.
    std::copy_n(values.begin(), std::min(values.size(), mValues.size()), mValues.begin());
}

int ParameterMapperDiscrete::StepOf(float value) const
{
    return StepOfValue(StepCount(), value);
}

int ParameterMapperDiscrete::StoredStep() const
{
    const int word = mModel->GetModuleParameter(mProgramNumber, mInstance, mParameter);
    // If a stored value occurs twice, the first step that holds it is reported.
    const auto match = std::find(mValues.begin(), mValues.end(), word);
    return match == mValues.end() ? -1 : static_cast<int>(match - mValues.begin());
}

int ParameterMapperDiscrete::SetValue(int index, float value)
{
    const int stored = mValues[static_cast<size_t>(StepOf(value))];
    return mModel->SetModuleParameter(mProgramNumber, mInstance, mParameter, static_cast<int16_t>(stored), -1, index);
}

float ParameterMapperDiscrete::GetValue(int)
{
    const int step = StoredStep();
    return step < 0 ? kNoValue : NormaliseStep(StepCount(), step);
}

void ParameterMapperDiscrete::WriteValueText(ValueText& out, int, float value)
{
    const int stored = mValues[static_cast<size_t>(StepOf(value))];
    // Two steps read as a switch judged by the stored integer, not the step, so a list of 1, 0
    // shows step 0 as On.
    if (StepCount() == 2)
        out.Set(stored != 0 ? "On" : "Off");
    else
        out.Format("%d", stored);
}

} // namespace Quindel::Processor
