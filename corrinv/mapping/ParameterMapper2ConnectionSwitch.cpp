/*
 * Moves a connection between two possible sources while keeping its destination and its amount. It
 * works with a partner mapper that holds the amount: SetValue reads the amount from the partner,
 * switches the partner's selector, reroutes the connection in the model and writes the amount
 * back. The partner is held as a plain pointer and used without a null check, so it must exist and
 * outlive this mapper.
 */
#include "mapping/ParameterMapper2ConnectionSwitch.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapper2ConnectionAmount.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{

constexpr int kTwoConnectionSwitchSteps = 2;
constexpr int kRerouteMode = 0;

} // namespace

ParameterMapper2ConnectionSwitch::ParameterMapper2ConnectionSwitch(
    const juce::String& id, const juce::String& name, corrinv::CorrinKernelProgram* model, int programNumber,
    const ConnectionSource& sourceA, const ConnectionSource& sourceB, int subIndex, int destination,
    int destinationInput, int16_t amount2, ParameterMapper2ConnectionAmount* partner)
    : mModel(model), mProgram(programNumber), mSourceA(sourceA), mSourceB(sourceB), mSubIndex(subIndex),
      mDestination(destination), mDestinationInput(destinationInput), mAmount2(amount2), mPartner(partner)
{
    mId = id;
    mName = name;
}

ConnectionRoute ParameterMapper2ConnectionSwitch::From(const ConnectionSource& source) const
{
    return {source.instance, source.output, mSubIndex, mDestination, mDestinationInput};
}

int ParameterMapper2ConnectionSwitch::SetValue(int index, float value)
{
    const int state = StepOfValue(kTwoConnectionSwitchSteps, value);
    // Repeating the current state does nothing, so the connection and its amount are left alone.
    if (state == mState)
        return 0;
    mState = state;
    // Must come before SetSelector: the partner reads the connection its selector points at, and
    // after the switch that would be the one not yet made.
    const float amount = mPartner->GetValue(index);
    mPartner->SetSelector(state);
    // State 1 means source B, so switching to 1 moves the connection from A to B, and switching to
    // 0 moves it back.
    const ConnectionSource& from = state == 1 ? mSourceA : mSourceB;
    const ConnectionSource& to = state == 1 ? mSourceB : mSourceA;
    // The model reroutes the first connection from that source instance at or after this
    // destination, which may feed another destination; only an existing connection moves.
    if (ConnectionExists(*mModel, mProgram, From(from)))
        mModel->RerouteConnection(mProgram, from.instance, from.output, to.instance, to.output, mSubIndex, mDestination,
                                  mDestinationInput, ValueToWord(amount), mAmount2, kRerouteMode);
    // Runs with the new selector, so the amount goes to the connection's new place. The partner
    // also remembers it when there was no connection to move.
    mPartner->SetValue(index, amount);
    return 0;
}

float ParameterMapper2ConnectionSwitch::GetValue(int)
{
    // Only source A is looked up, so a program with neither connection reads as 1. The result also
    // becomes the state that the next SetValue compares against.
    mState = ConnectionExists(*mModel, mProgram, From(mSourceA)) ? 0 : 1;
    return static_cast<float>(mState);
}

void ParameterMapper2ConnectionSwitch::WriteValueText(ValueText& out, int, float value)
{
    out.Set(NearestInteger(value) == 1 ? "Env2" : "Env1");
}

} // namespace Quindel::Processor
