/*
 * Turns a three-step value into a mode and at once rewrites the portamento times to match. The
 * mode is stored in the amount mapper, where it decides which programs later time changes reach.
 * The time comes from the owner's table, so this mapper keeps neither the position nor the time.
 */
#include "mapping/ParameterMapperPortamentoIncrement.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapperPortamentoAmount.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"
#include "mapping/PortamentoWords.h"

#include <cmath>

namespace Quindel::Processor
{

namespace
{
constexpr int kFirstProgram = 1;
constexpr int kLastProgram = 4;
} // namespace

ParameterMapperPortamentoIncrement::ParameterMapperPortamentoIncrement(ParameterMapperPortamentoAmount* amount,
                                                                       const juce::String& id, const juce::String& name,
                                                                       corrinv::CorrinKernelProgram* model,
                                                                       ParameterMapping* owner, int amountIndex)
    : mAmount(amount), mOwner(owner), mAmountIndex(amountIndex), mModel(model)
{
    mId = id;
    mName = name;
}

int ParameterMapperPortamentoIncrement::SetValue(int, float value)
{
    const int position = StepOfValue(3, value);
    mAmount->SetPortamentoMode(position);
    // The amount mapper reports kNoValue, so the owner answers with its cached time. The zeros
    // written below go straight to the model and leave that cache intact, so leaving the off
    // position brings the old time back.
    const float amount = mOwner->GetValue(mAmountIndex);
    switch (position)
    {
    case ParameterMapperPortamentoAmount::kBothParts:
        for (int prog = kFirstProgram; prog <= kLastProgram; ++prog)
            SetPortamentoTime(*mModel, prog, amount, -1);
        break;
    case ParameterMapperPortamentoAmount::kOff:
        for (int prog = kFirstProgram; prog <= kLastProgram; ++prog)
            SetPortamentoTime(*mModel, prog, 0.0f, -1);
        break;
    case ParameterMapperPortamentoAmount::kFirstPartOnly:
        SetPortamentoTime(*mModel, 1, amount, -1);
        SetPortamentoTime(*mModel, 2, 0.0f, -1);
        break;
    }
    return 0;
}

float ParameterMapperPortamentoIncrement::GetValue(int)
{
    return kNoValue;
}

void ParameterMapperPortamentoIncrement::WriteValueText(ValueText& out, int, float value)
{
    // NaN counts as 0, like the position it selects.
    const float v = std::isnan(value) ? 0.0f : value;
    // The positions 0, 0.5 and 1 read On, Off and Up; the limits lie halfway between them, so 0.3
    // reads Off.
    out.Set(v < 0.25f ? "On" : (v < 0.75f ? "Off" : "Up"));
}

} // namespace Quindel::Processor
