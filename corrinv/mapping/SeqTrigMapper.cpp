/*
 * Selects the trigger source of a part's step sequencer through the router mapper and remembers
 * the last step chosen. That memory lets SetValue notice a move away from the manual trigger,
 * which it releases before the base class changes the routing.
 */
#include "mapping/SeqTrigMapper.h"

#include "mapping/ManualTrigger.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kManualStep = 0;
} // namespace

SeqTrigMapper::SeqTrigMapper(const juce::String& id, ParameterMapping* owner, corrinv::CorrinKernelProgram* model,
                             int programNumber, int sourceParameter, int destinationParameter, int amountParameter,
                             int sourceSubIndex)
    : ParameterMapperRouter(id, id, owner, model, programNumber, sourceParameter, destinationParameter, amountParameter,
                            sourceSubIndex)
{
    AddSource(22, 0);
    AddSource(20, 0);
    AddSource(32, 0);
    AddDestination(24, 0, 0);
}

int SeqTrigMapper::SetValue(int index, float value)
{
    // Values below 0.25 select the manual step: 2 x 0.24 rounds to 0, while 2 x 0.25 rounds to 1.
    const int step = StepOfValue(3, value);
    // Leaving the manual trigger releases it, so it is not left held.
    if (step != kManualStep && mPreviousStep == kManualStep)
        SetManualTrigger(*mModel, mProgramNumber, 0.0f, -1);
    ParameterMapperRouter::SetValue(index, value);
    mPreviousStep = step;
    return 0;
}

} // namespace Quindel::Processor
