/*
 * Applies one amount to the same list of connections in program 1 and each further program up to
 * the one LastDoubleProgram reports. Reading takes the first connection of program 1 as
 * representative of the whole set, and falls back on the amount last set or read when that
 * connection is absent. The two derived classes only choose whether the list holds one route or
 * two.
 */
#include "mapping/ParameterMapperDoubleConnectionAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/HostValue.h"
#include "mapping/ParameterVocabulary.h"

#include <utility>

namespace Quindel::Processor
{

namespace
{

constexpr int kDoubleAmountFirstProgram = 1;

} // namespace

DoubleConnectionAmount::DoubleConnectionAmount(const juce::String& id, const juce::String& name,
                                               corrinv::CorrinKernelProgram* model,
                                               std::vector<ConnectionRoute> connections)
    : mModel(model), mConnections(std::move(connections))
{
    mId = id;
    mName = name;
}

int DoubleConnectionAmount::SetValue(int, float value)
{
    mRemembered = NumberOrZero(value);
    const int16_t word = ValueToWord(value);
    // The bound is fetched on every call, so the programs covered follow the model's state at that
    // moment. With a bound of 2 and two connections, the loops write the same word four times.
    const int last = LastDoubleProgram(*mModel);
    for (int prog = kDoubleAmountFirstProgram; prog <= last; ++prog)
        for (const ConnectionRoute& connection : mConnections)
            SetConnectionAmount(*mModel, prog, connection, word);
    return 0;
}

float DoubleConnectionAmount::GetValue(int)
{
    // front() needs a list that is not empty, which both derived constructors supply.
    const ConnectionRoute& first = mConnections.front();
    // A successful read also refreshes mRemembered, so the last amount seen is still answered
    // after the connection goes away.
    if (ConnectionExists(*mModel, kDoubleAmountFirstProgram, first))
        mRemembered = WordToValue(ConnectionAmount(*mModel, kDoubleAmountFirstProgram, first));
    return mRemembered;
}

ParameterMapperDoubleConnectionAmount::ParameterMapperDoubleConnectionAmount(const juce::String& id,
                                                                             const juce::String& name,
                                                                             corrinv::CorrinKernelProgram* model,
                                                                             const ConnectionRoute& connection)
    : DoubleConnectionAmount(id, name, model, {connection})
{
}

ParameterMapper2DoubleConnectionAmount::ParameterMapper2DoubleConnectionAmount(const juce::String& id,
                                                                               const juce::String& name,
                                                                               corrinv::CorrinKernelProgram* model,
                                                                               const ConnectionRoute& connectionA,
                                                                               const ConnectionRoute& connectionB)
    : DoubleConnectionAmount(id, name, model, {connectionA, connectionB})
{
}

} // namespace Quindel::Processor
