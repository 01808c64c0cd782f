#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

#include <cstdint>

namespace Quindel::Processor
{

// The amount of whichever of two connections a switch has selected (0 = A, 1 = B). The
// amount is remembered as a word, so it survives the switch moving the connection.
class ParameterMapper2ConnectionAmount : public ParameterMapper
{
public:
    ParameterMapper2ConnectionAmount(const juce::String& id, const juce::String& name,
                                     corrinv::CorrinKernelProgram* model, int programNumber,
                                     const ConnectionRoute& connectionA, const ConnectionRoute& connectionB);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

    void SetSelector(int selector) { mSelector = selector; }
    int Selector() const { return mSelector; }

private:
    const ConnectionRoute& Selected() const { return mSelector == 0 ? mConnectionA : mConnectionB; }

    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
    ConnectionRoute mConnectionA;
    ConnectionRoute mConnectionB;
    int mSelector = 0;
    int16_t mRemembered = 16000;
};

} // namespace Quindel::Processor
