/*
 * Reads and writes the amount of one of two connections, chosen by a selector that another mapper
 * sets. The model is the source while the selected connection exists; otherwise the remembered
 * word answers.
 */
#include "mapping/ParameterMapper2ConnectionAmount.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

ParameterMapper2ConnectionAmount::ParameterMapper2ConnectionAmount(const juce::String& id, const juce::String& name,
                                                                   corrinv::CorrinKernelProgram* model,
                                                                   int programNumber,
                                                                   const ConnectionRoute& connectionA,
                                                                   const ConnectionRoute& connectionB)
    : mModel(model), mProgram(programNumber), mConnectionA(connectionA), mConnectionB(connectionB)
{
    mId = id;
    mName = name;
}

int ParameterMapper2ConnectionAmount::SetValue(int, float value)
{
    // Remembered as the converted word, so a later read without a connection returns the value at
    // word precision.
    mRemembered = ValueToWord(value);
    SetConnectionAmount(*mModel, mProgram, Selected(), mRemembered);
    return 0;
}

float ParameterMapper2ConnectionAmount::GetValue(int)
{
    // Refreshes the remembered word from the model, so even a read changes what is kept once the
    // connection is gone.
    if (ConnectionExists(*mModel, mProgram, Selected()))
        mRemembered = static_cast<int16_t>(ConnectionAmount(*mModel, mProgram, Selected()));
    return WordToValue(mRemembered);
}

} // namespace Quindel::Processor
