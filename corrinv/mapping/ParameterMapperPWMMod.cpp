/*
 * Controls the pulse width of two oscillators of one program through two parameters, a mode and an
 * amount. The mode decides where the amount goes: onto an envelope connection, onto an LFO
 * connection or straight into the pulse width parameter. A change reaches VCO 2, and VCO 1 as well
 * only while the owner's cached wave value selects the rectangle; otherwise VCO 1 is cleared.
 * Reading looks at VCO 2 alone and refreshes mMode and mAmount, the state that later writes build
 * on.
 */
#include "mapping/ParameterMapperPWMMod.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"
#include "mapping/PartNaming.h"
#include "mapping/StepTexts.h"

#include <iterator>

namespace Quindel::Processor
{

namespace
{
constexpr int kPulseWidthParameter = 8;
// The wave value covers steps 0 to 3, so this step matches a cached value near 0.667.
constexpr int kRectangleStep = 2;
} // namespace

// One object serves both parameters, so the indices it has under this program number are worked
// out once here and later calls are told apart by comparing with them.
ParameterMapperPWMMod::ParameterMapperPWMMod(corrinv::CorrinKernelProgram* model, ParameterMapping* owner,
                                             int programNumber, const PulseWidthPorts& ports)
    : mModel(model), mOwner(owner), mProgramNumber(programNumber), mPorts(ports),
      mAmountIndex(PartIndex(8, programNumber)), mModeIndex(PartIndex(217, programNumber)),
      mWaveIndex(PartIndex(213, programNumber))
{
}

// FindConnection answers a negative number when there is no such connection.
bool ParameterMapperPWMMod::HasEnvelope(const Oscillator& osc) const
{
    return mModel->FindConnection(mProgramNumber, mPorts.envelopeInstance, mPorts.envelopeOutput, mPorts.sourceSubIndex,
                                  osc.instance, osc.input) >= 0;
}

bool ParameterMapperPWMMod::HasLfo(const Oscillator& osc) const
{
    return mModel->FindConnection(mProgramNumber, mPorts.lfoInstance, mPorts.lfoOutput, mPorts.sourceSubIndex,
                                  osc.instance, osc.input) >= 0;
}

// extra goes through as the last argument of the model call: -1 when the width changes as a side
// effect, the parameter's index when the amount itself is being set.
void ParameterMapperPWMMod::SetPulseWidth(const Oscillator& osc, float value, int extra)
{
    mModel->SetModuleParameter(mProgramNumber, osc.instance, kPulseWidthParameter, ValueToWord(value), -1, extra);
}

// Brings one oscillator into mMode, which the caller must have set first. Each modulation mode
// reroutes the other source's connection if there is one, adds a connection only when neither
// source is present, and leaves its own existing connection as it is.
void ParameterMapperPWMMod::ApplyMode(const Oscillator& osc, int16_t amountWord)
{
    const PulseWidthPorts& p = mPorts;
    const int16_t envelopeAmount2 = static_cast<int16_t>(p.envelopeAmount2);
    const int16_t lfoAmount2 = static_cast<int16_t>(p.lfoAmount2);
    switch (mMode)
    {
    case kLfoMode:
        // The width left by manual mode is cleared, because the amount now lives on the
        // connection.
        SetPulseWidth(osc, 0.0f, -1);
        if (HasEnvelope(osc))
            mModel->RerouteConnection(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.lfoInstance, p.lfoOutput,
                                      p.sourceSubIndex, osc.instance, osc.input, amountWord, lfoAmount2, 0);
        else if (!HasLfo(osc))
            mModel->AddConnection(mProgramNumber, p.lfoInstance, p.lfoOutput, p.sourceSubIndex, osc.instance, osc.input,
                                  amountWord, lfoAmount2, 0);
        break;
    case kManualMode:
        // The LFO removal is tried only if the envelope removal answers a negative number, which
        // fits the rule that the modes keep one source at a time on an oscillator.
        if (mModel->RemoveConnection(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.sourceSubIndex,
                                     osc.instance, osc.input) < 0)
            mModel->RemoveConnection(mProgramNumber, p.lfoInstance, p.lfoOutput, p.sourceSubIndex, osc.instance,
                                     osc.input);
        // Without a connection to carry it, the remembered amount becomes the width itself.
        SetPulseWidth(osc, mAmount, -1);
        break;
    case kEnvelopeMode:
        SetPulseWidth(osc, 0.0f, -1);
        if (HasLfo(osc))
            mModel->RerouteConnection(mProgramNumber, p.lfoInstance, p.lfoOutput, p.envelopeInstance, p.envelopeOutput,
                                      p.sourceSubIndex, osc.instance, osc.input, amountWord, envelopeAmount2, 0);
        else if (!HasEnvelope(osc))
            mModel->AddConnection(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.sourceSubIndex, osc.instance,
                                  osc.input, amountWord, envelopeAmount2, 0);
        break;
    default: break;
    }
}

void ParameterMapperPWMMod::ApplyAmount(const Oscillator& osc, float value, int index)
{
    const PulseWidthPorts& p = mPorts;
    switch (mMode)
    {
    case kLfoMode:
        mModel->SetConnectionAmount(mProgramNumber, p.lfoInstance, p.lfoOutput, p.sourceSubIndex, osc.instance,
                                    osc.input, ValueToWord(value));
        break;
    case kEnvelopeMode:
        mModel->SetConnectionAmount(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.sourceSubIndex,
                                    osc.instance, osc.input, ValueToWord(value));
        break;
    case kManualMode: SetPulseWidth(osc, value, index); break;
    // While no mode is known the model is left alone; SetValue still keeps the amount for later.
    default: break;
    }
}

// Takes both sources off an oscillator and zeroes its width, whatever the mode, so nothing set by
// an earlier mode remains.
void ParameterMapperPWMMod::Clean(const Oscillator& osc)
{
    const PulseWidthPorts& p = mPorts;
    mModel->RemoveConnection(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.sourceSubIndex, osc.instance,
                             osc.input);
    mModel->RemoveConnection(mProgramNumber, p.lfoInstance, p.lfoOutput, p.sourceSubIndex, osc.instance, osc.input);
    SetPulseWidth(osc, 0.0f, -1);
}

int ParameterMapperPWMMod::SetValue(int index, float value)
{
    const Oscillator vco1{mPorts.vco1Instance, mPorts.vco1Input};
    const Oscillator vco2{mPorts.vco2Instance, mPorts.vco2Input};
    // Rounding accepts values close to the step: 0.667 gives 2.001 and counts as the rectangle,
    // while 0.9 gives 2.7, rounds to 3 and does not.
    const bool rect = NearestInteger(3.0 * static_cast<double>(mOwner->GetCachedValue(mWaveIndex))) == kRectangleStep;
    // Built from the amount remembered before this call, so a mode change carries the present
    // amount to its new destination.
    const int16_t amountWord = ValueToWord(mAmount);
    if (index == mModeIndex)
    {
        mMode = StepOfValue(3, value);
        ApplyMode(vco2, amountWord);
        if (rect)
            ApplyMode(vco1, amountWord);
    }
    else if (index == mAmountIndex)
    {
        ApplyAmount(vco2, value, index);
        if (rect)
            ApplyAmount(vco1, value, index);
        mAmount = value;
    }
    // The test stands outside the index branches, so any call clears VCO 1 while the wave is not
    // the rectangle.
    if (!rect)
        Clean(vco1);
    return 0;
}

float ParameterMapperPWMMod::GetValue(int index)
{
    const Oscillator vco2{mPorts.vco2Instance, mPorts.vco2Input};
    const PulseWidthPorts& p = mPorts;
    const auto envelopeAmount = [&]
    {
        return mModel->GetConnectionAmount(mProgramNumber, p.envelopeInstance, p.envelopeOutput, p.sourceSubIndex,
                                           vco2.instance, vco2.input);
    };
    const auto lfoAmount = [&]
    {
        return mModel->GetConnectionAmount(mProgramNumber, p.lfoInstance, p.lfoOutput, p.sourceSubIndex, vco2.instance,
                                           vco2.input);
    };
    const auto pulseWidth = [&]
    { return mModel->GetModuleParameter(mProgramNumber, vco2.instance, kPulseWidthParameter); };
    if (index == mAmountIndex)
    {
        int word = 0;
        switch (mMode)
        {
        // Before a mode is known, the model is probed in the order envelope, LFO, plain width.
        // mMode itself is not changed by this.
        case kNoMode: word = HasEnvelope(vco2) ? envelopeAmount() : (HasLfo(vco2) ? lfoAmount() : pulseWidth()); break;
        case kEnvelopeMode: word = envelopeAmount(); break;
        case kLfoMode: word = lfoAmount(); break;
        default: word = pulseWidth(); break;
        }
        // The amount read is also stored, so a later mode change starts from what the model held.
        mAmount = WordToValue(word);
        return mAmount;
    }
    if (index == mModeIndex)
    {
        // The mode is recognised from the connections on VCO 2: an envelope connection decides
        // first, then an LFO connection, and with neither the mode is manual.
        mMode = HasEnvelope(vco2) ? kEnvelopeMode : (HasLfo(vco2) ? kLfoMode : kManualMode);
        return NormaliseStep(3, mMode);
    }
    return kNoValue;
}

// An index that is neither of the two parameters leaves the text empty.
juce::String& ParameterMapperPWMMod::GetID(juce::String& out, int index)
{
    out = juce::String();
    if (index == mAmountIndex)
        out = PartPrefix(mProgramNumber) + "OscPwmM";
    else if (index == mModeIndex)
        out = PartPrefix(mProgramNumber) + "OscPwmS";
    return out;
}

// The amount's name depends on mMode, so it changes with the mode and is empty while no mode is
// known.
juce::String& ParameterMapperPWMMod::GetName(juce::String& out, int index)
{
    out = juce::String();
    if (index == mModeIndex)
        out = "VCO PW Mode";
    else if (index == mAmountIndex && mMode == kEnvelopeMode)
        out = "Env1 PW Mod Amount";
    else if (index == mAmountIndex && mMode == kManualMode)
        out = "PW";
    else if (index == mAmountIndex && mMode == kLfoMode)
        out = "LFO PW Mod Amount";
    return out;
}

void ParameterMapperPWMMod::WriteValueText(ValueText& out, int index, float value)
{
    // The texts must stay in the order of the mode steps, because the text is chosen by the step
    // the value selects.
    static constexpr const char* kModeTexts[] = {"Env 1 Mod", "Manual", "LFO Mod"};
    if (index == mModeIndex)
        StepText(out, value, kModeTexts, std::size(kModeTexts));
    else
        ParameterMapper::WriteValueText(out, index, value);
}

} // namespace Quindel::Processor
