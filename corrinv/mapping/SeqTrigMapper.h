#pragma once

#include "mapping/ParameterMapperRouter.h"

namespace Quindel::Processor
{

// What triggers one part's step sequencer: the manual trigger, the part's key trigger or the
// top-level key trigger, as the source of one connection into the sequencer.
class SeqTrigMapper : public ParameterMapperRouter
{
public:
    SeqTrigMapper(const juce::String& id, ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
                  int programNumber, int sourceParameter, int destinationParameter, int amountParameter,
                  int sourceSubIndex);

    int SetValue(int index, float value) override;

private:
    int mPreviousStep = 1;
};

} // namespace Quindel::Processor
