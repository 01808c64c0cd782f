#pragma once

#include "mapping/ParameterMapperRouter.h"

namespace Quindel::Processor
{

// One of a part's three step-sequencer outputs, routed to a modulation destination. The
// sequencer's gate output (source 1) always drives at full amount.
class SeqOutConnMapper : public ParameterMapperRouter
{
public:
    SeqOutConnMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model, int programNumber,
                     int sourceParameter, int destinationParameter, int amountParameter, int sourceSubIndex);

    int SetValue(int index, float value) override;
    juce::String& GetID(juce::String& out, int index) override;
    juce::String& GetName(juce::String& out, int index) override;

private:
    int OutputNumber() const { return mSourceSubIndex + 1; }
};

} // namespace Quindel::Processor
