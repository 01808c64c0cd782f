/*
 * Turns a set of connections on or off together, in program 1 and the further programs up to the
 * one LastDoubleProgram reports. Switching on goes through the owner as a second stage, because
 * the amount belongs to another parameter; switching off ends with the removal. No on/off state is
 * stored here: GetValue derives it from whether the connection is present in the model.
 */
#include "mapping/ParameterMapperDoubleConnectionSwitch.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

#include <utility>

namespace Quindel::Processor
{

namespace
{

constexpr int kDoubleSwitchFirstProgram = 1;
constexpr int kDoubleSwitchSteps = 2;

} // namespace

DoubleConnectionSwitch::DoubleConnectionSwitch(const juce::String& id, const juce::String& name,
                                               ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
                                               std::vector<ConnectionRoute> connections, int16_t amount2,
                                               int partnerIndex)
    : mOwner(owner), mModel(model), mConnections(std::move(connections)), mAmount2(amount2), mPartnerIndex(partnerIndex)
{
    mId = id;
    mName = name;
}

int DoubleConnectionSwitch::SetValue(int, float value)
{
    const bool on = StepOfValue(kDoubleSwitchSteps, value) != 0;
    const int last = LastDoubleProgram(*mModel);
    for (int prog = kDoubleSwitchFirstProgram; prog <= last; ++prog)
        for (const ConnectionRoute& connection : mConnections)
        {
            // The present state is not tested first, so setting On twice calls AddConnection twice
            // for each route and program.
            if (on)
                AddConnection(*mModel, prog, connection, 0, mAmount2);
            else
                RemoveConnection(*mModel, prog, connection);
        }
    // The reapply comes after both loops because the amount needs connections to land on; done
    // earlier, newly added ones would stay at 0. Switching off leaves no amount to restore.
    if (on)
        mOwner->ReapplyValue(mPartnerIndex);
    return 0;
}

float DoubleConnectionSwitch::GetValue(int)
{
    // Only the first route in program 1 is tested, so the list must not be empty; the derived
    // constructors pass one or two routes.
    return ConnectionExists(*mModel, kDoubleSwitchFirstProgram, mConnections.front()) ? 1.0f : 0.0f;
}

void DoubleConnectionSwitch::WriteValueText(ValueText& out, int, float value)
{
    // The comparison is strict, so exactly 0.5 reads Off.
    out.Set(value > 0.5f ? "On" : "Off");
}

ParameterMapperDoubleConnectionSwitchVCO::ParameterMapperDoubleConnectionSwitchVCO(
    const juce::String& id, const juce::String& name, ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
    const ConnectionRoute& connection, int16_t amount2, int partnerIndex)
    : DoubleConnectionSwitch(id, name, owner, model, {connection}, amount2, partnerIndex)
{
}

ParameterMapperDoubleConnectionSwitchVCF::ParameterMapperDoubleConnectionSwitchVCF(
    const juce::String& id, const juce::String& name, ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
    const ConnectionRoute& connection, int16_t amount2, int partnerIndex)
    : DoubleConnectionSwitch(id, name, owner, model, {connection}, amount2, partnerIndex)
{
}

ParameterMapper2DoubleConnectionSwitch::ParameterMapper2DoubleConnectionSwitch(
    const juce::String& id, const juce::String& name, ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
    const ConnectionRoute& connectionA, const ConnectionRoute& connectionB, int16_t amount2, int partnerIndex)
    : DoubleConnectionSwitch(id, name, owner, model, {connectionA, connectionB}, amount2, partnerIndex)
{
}

} // namespace Quindel::Processor
