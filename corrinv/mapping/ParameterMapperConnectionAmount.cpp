/*
 * Maps a host value onto the amount of a single connection: writing converts the value to a word
 * for the model, and reading converts the model's word back while the connection exists.
 */
#include "mapping/ParameterMapperConnectionAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/HostValue.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

ParameterMapperConnectionAmount::ParameterMapperConnectionAmount(const juce::String& id, const juce::String& name,
                                                                 corrinv::CorrinKernelProgram* model, int programNumber,
                                                                 const ConnectionRoute& connection)
    : mModel(model), mProgram(programNumber), mConnection(connection)
{
    mId = id;
    mName = name;
}

int ParameterMapperConnectionAmount::SetValue(int, float value)
{
    // Kept separately from the model write, so a value set while the connection is absent is what
    // GetValue answers until the connection exists.
    mRemembered = NumberOrZero(value);
    SetConnectionAmount(*mModel, mProgram, mConnection, ValueToWord(value));
    return 0;
}

float ParameterMapperConnectionAmount::GetValue(int)
{
    if (ConnectionExists(*mModel, mProgram, mConnection))
        mRemembered = WordToValue(ConnectionAmount(*mModel, mProgram, mConnection));
    return mRemembered;
}

} // namespace Quindel::Processor
