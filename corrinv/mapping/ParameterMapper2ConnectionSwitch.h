#pragma once

#include "mapping/ConnectionRoute.h"
#include "mapping/ParameterMapper.h"

#include <cstdint>

namespace Quindel::Processor
{

class ParameterMapper2ConnectionAmount;

// Moves one connection between two sources (0 = source A, 1 = source B), keeping its
// destination and the amount its partner amount mapper holds.
class ParameterMapper2ConnectionSwitch : public ParameterMapper
{
public:
    ParameterMapper2ConnectionSwitch(const juce::String& id, const juce::String& name,
                                     corrinv::CorrinKernelProgram* model, int programNumber,
                                     const ConnectionSource& sourceA, const ConnectionSource& sourceB, int subIndex,
                                     int destination, int destinationInput, int16_t amount2,
                                     ParameterMapper2ConnectionAmount* partner);

    int SetValue(int index, float value) override;
    float GetValue(int index) override;
    void WriteValueText(ValueText& out, int index, float value) override;

private:
    ConnectionRoute From(const ConnectionSource& source) const;

    corrinv::CorrinKernelProgram* mModel;
    int mProgram;
    ConnectionSource mSourceA;
    ConnectionSource mSourceB;
    int mSubIndex;
    int mDestination;
    int mDestinationInput;
    int16_t mAmount2;
    ParameterMapper2ConnectionAmount* mPartner;
    // 0 = source A, 1 = source B, 2 = not known yet: the first setting always acts.
    int mState = 2;
};

} // namespace Quindel::Processor
