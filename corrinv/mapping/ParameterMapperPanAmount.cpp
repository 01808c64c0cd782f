/*
 * Turns one balance value into two mixer levels and recovers the value from them; the mapper
 * itself stores nothing. One of the two levels is always full: 0.25 gives 1.0 and 0.5, 0.75 gives
 * 0.5 and 1.0.
 */
#include "mapping/ParameterMapperPanAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/HostValue.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kMixerInstance = 9;
constexpr int kLevel1 = 7;
constexpr int kLevel2 = 8;

} // namespace

ParameterMapperPanAmount::ParameterMapperPanAmount(const juce::String& id, const juce::String& name,
                                                   corrinv::CorrinKernelProgram* model, int programNumber)
    : mModel(model), mProgram(programNumber)
{
    mId = id;
    mName = name;
}

int ParameterMapperPanAmount::SetValue(int, float value)
{
    const float v = NumberOrZero(value);
    const float level1 = v < 0.5f ? 1.0f : 2.0f * (1.0f - v);
    const float level2 = v < 0.5f ? 2.0f * v : 1.0f;
    mModel->SetModuleParameter(mProgram, kMixerInstance, kLevel1, ValueToWord(level1), -1, -1);
    mModel->SetModuleParameter(mProgram, kMixerInstance, kLevel2, ValueToWord(level2), -1, -1);
    return 0;
}

float ParameterMapperPanAmount::GetValue(int)
{
    const float level1 = mModel->GetModuleParameterFloat(mProgram, kMixerInstance, kLevel1);
    const float level2 = mModel->GetModuleParameterFloat(mProgram, kMixerInstance, kLevel2);
    // A level 1 other than 1.0 means the upper half: 0.5 gives (2 - 0.5) / 2 = 0.75. Otherwise
    // level 2 decides, so 0.5 there gives 0.25.
    return level1 != 1.0f ? (2.0f - level1) / 2.0f : level2 / 2.0f;
}

} // namespace Quindel::Processor
