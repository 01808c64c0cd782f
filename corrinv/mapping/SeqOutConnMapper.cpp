/*
 * Routes one output of a part's step sequencer to a chosen destination, on top of the general
 * router mapper. The constructor fills the source and destination lists. After that, a selector
 * change goes through the base class and the amount is applied again, because the amount to write
 * depends on the source that is now selected.
 */
#include "mapping/SeqOutConnMapper.h"

#include "mapping/ParameterMapping.h"
#include "mapping/PartNaming.h"

namespace Quindel::Processor
{

namespace
{
constexpr int kValueSource = 0;
} // namespace

SeqOutConnMapper::SeqOutConnMapper(ParameterMapping* owner, corrinv::CorrinKernelProgram* model, int programNumber,
                                   int sourceParameter, int destinationParameter, int amountParameter,
                                   int sourceSubIndex)
    : ParameterMapperRouter(juce::String(), juce::String(), owner, model, programNumber, sourceParameter,
                            destinationParameter, amountParameter, sourceSubIndex)
{
    // Both sources are the same sequencer instance and differ only in the second argument.
    AddSource(kStepSequencerInstance, 0);
    AddSource(kStepSequencerInstance, 1);
    AddDestination(-1, -1, 0);
    AddDestination(2, 0, 49);
    AddDestination(3, 0, 49);
    AddDestination(2, 2, 1);
    AddDestination(3, 2, 1);
    AddDestination(4, 1, 65);
    AddDestination(5, 1, 65);
    AddDestination(5, 2, 0);
    AddDestination(8, 2, 1);
}

int SeqOutConnMapper::SetValue(int index, float value)
{
    if (IsSourceSelector(index) || IsDestinationSelector(index))
    {
        ParameterMapperRouter::SetValue(index, value);
        // The selector must be stored before this, or the amount would be judged by the old
        // source. A negative index means there is no amount parameter to apply.
        if (mAmountParameter >= 0)
            mMapping->ReapplyValue(mAmountParameter);
    }
    else if (IsAmountParameter(index))
    {
        int s = 0;
        int d = 0;
        float amount = 1.0f;
        CurrentRouting(s, d, amount);
        // Source 0 passes the caller's value on; with another source the value is ignored and 1.0
        // is written. The amount read from the current routing is not used.
        SetAmount(s, d, s != kValueSource ? 1.0f : value);
    }
    return 0;
}

juce::String& SeqOutConnMapper::GetID(juce::String& out, int index)
{
    const juce::String stem = PartPrefix(mProgramNumber) + "SqOut" + juce::String(OutputNumber());
    juce::String letter;
    ParameterMapperRouter::GetID(letter, index);
    out = stem + letter;
    return out;
}

juce::String& SeqOutConnMapper::GetName(juce::String& out, int index)
{
    out = IsAmountParameter(index) ? juce::String::formatted("Ouput %d Amount", OutputNumber()) : juce::String();
    return out;
}

} // namespace Quindel::Processor
