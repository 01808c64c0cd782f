#pragma once

#include "mapping/ConnectionSpec.h"
#include "mapping/ParameterMapper.h"

#include <cstdint>

namespace Quindel::Processor {

// The amount of whichever of two connections a switch has selected (0 = A, 1 = B). The
// amount is remembered as a word, so it survives the switch moving the connection.
class ParameterMapper2ConnectionAmount : public ParameterMapper {
public:
    ParameterMapper2ConnectionAmount(const juce::String& id, const juce::String& name,
                                     corrinv::CorrinKernelProgram* model, int programNumber,
                                     const ConnectionSpec& connectionA, const ConnectionSpec& connectionB);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;

    void SetSelector(int selector) { mSelector = selector; }
    int Selector() const { return mSelector; }

private:
    const ConnectionSpec& Selected() const { return mSelector == 0 ? mConnectionA : mConnectionB; }

    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
    ConnectionSpec mConnectionA;
    ConnectionSpec mConnectionB;
    int mSelector = 0;
    int16_t mRemembered = 16000;
};

} // namespace Quindel::Processor
