/*
 * Sends one word to the same trigger parameter of programs 1 and 2 and offers nothing to read
 * back.
 */
#include "mapping/ParameterMapperLFOButton.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kTriggerInstance = 21;
constexpr int kTriggerParameter = 5;

} // namespace

ParameterMapperLFOButton::ParameterMapperLFOButton(const juce::String& id, const juce::String& name,
                                                   corrinv::CorrinKernelProgram* model)
    : mModel(model)
{
    mId = id;
    mName = name;
}

int ParameterMapperLFOButton::SetValue(int, float value)
{
    const int16_t word = ValueToWord(value);
    for (int prog = 1; prog <= 2; ++prog)
        mModel->SetModuleParameter(prog, kTriggerInstance, kTriggerParameter, word, -1, -1);
    return 0;
}

float ParameterMapperLFOButton::GetValue(int)
{
    // The model is not asked, so a caller gets kNoValue here and not the word last written by
    // SetValue.
    return kNoValue;
}

} // namespace Quindel::Processor
