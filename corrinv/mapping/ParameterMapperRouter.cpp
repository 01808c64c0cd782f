/*
 * Keeps a modulation routing in step with its source, destination and amount parameters by editing
 * the program's connection list. A write first works out the present routing from the owner's
 * cached values and the model, then replaces the connection or changes its amount. A read searches
 * the model for a connection and turns its table positions back into selector values. Both tables
 * must be filled before values are set or read, since the number of entries fixes what a selector
 * value means.
 */
#include "mapping/ParameterMapperRouter.h"

#include "engine/program/CorrinKernelProgram.h"
#include "mapping/ParameterMapping.h"
#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

ParameterMapperRouter::ParameterMapperRouter(const juce::String& id, const juce::String& name,
                                             ParameterMapping* mapping, corrinv::CorrinKernelProgram* model,
                                             int programNumber, int sourceParameter, int destinationParameter,
                                             int amountParameter, int sourceSubIndex)
    : mMapping(mapping), mModel(model), mProgramNumber(programNumber), mSourceSubIndex(sourceSubIndex),
      mSourceParameter(sourceParameter), mDestinationParameter(destinationParameter), mAmountParameter(amountParameter)
{
    mId = id;
    mName = name;
}

void ParameterMapperRouter::AddSource(int instance, int output)
{
    if (mSourceCount < kMaxEntries)
        mSources[static_cast<size_t>(mSourceCount++)] = {instance, output};
}

void ParameterMapperRouter::AddDestination(int instance, int input, int amount2)
{
    if (mDestinationCount < kMaxEntries)
        mDestinations[static_cast<size_t>(mDestinationCount++)] = {instance, input, amount2};
}

// Guards the array indexing in Exists, Connect, Disconnect and SetAmount, and rejects entries with
// a port of -1, so no placeholder reaches the model.
bool ParameterMapperRouter::IsRoutable(int s, int d) const
{
    if (s < 0 || s >= mSourceCount || d < 0 || d >= mDestinationCount)
        return false;
    const Source& source = mSources[static_cast<size_t>(s)];
    const Destination& destination = mDestinations[static_cast<size_t>(d)];
    return source.instance >= 0 && source.output >= 0 && destination.instance >= 0 && destination.input >= 0;
}

bool ParameterMapperRouter::Exists(int s, int d) const
{
    if (!IsRoutable(s, d))
        return false;
    const Source& source = mSources[static_cast<size_t>(s)];
    const Destination& destination = mDestinations[static_cast<size_t>(d)];
    return mModel->FindConnection(mProgramNumber, source.instance, source.output, mSourceSubIndex, destination.instance,
                                  destination.input) >= 0;
}

bool ParameterMapperRouter::FindActiveConnection(int& s, int& d, float& amount, bool preferGiven) const
{
    int foundS = -1;
    int foundD = -1;
    // The preference matters when several listed pairs are connected: with 0 to 0 and 1 to 2 both
    // present, a given 1 to 2 is kept, while the scan below would stop at 0 to 0.
    if (preferGiven && Exists(s, d))
    {
        foundS = s;
        foundD = d;
    }
    for (int i = 0; foundS < 0 && i < mSourceCount; ++i)
        for (int j = 0; foundS < 0 && j < mDestinationCount; ++j)
            if (Exists(i, j))
            {
                foundS = i;
                foundD = j;
            }
    if (foundS < 0)
        return false;
    const Source& source = mSources[static_cast<size_t>(foundS)];
    const Destination& destination = mDestinations[static_cast<size_t>(foundD)];
    s = foundS;
    d = foundD;
    amount = WordToValue(mModel->GetConnectionAmount(mProgramNumber, source.instance, source.output, mSourceSubIndex,
                                                     destination.instance, destination.input));
    return true;
}

bool ParameterMapperRouter::CurrentRouting(int& s, int& d, float& amount) const
{
    // A selector the router lacks stays at entry 0, and a missing amount counts as 1.0. These
    // values stand when no connection is found, which lets SetValue rebuild a routing that had
    // been cut.
    s = mSourceParameter >= 0 ? StepOfValue(mSourceCount, mMapping->GetCachedValue(mSourceParameter)) : 0;
    d = mDestinationParameter >= 0 ? StepOfValue(mDestinationCount, mMapping->GetCachedValue(mDestinationParameter))
                                   : 0;
    amount = mAmountParameter >= 0 ? mMapping->GetCachedValue(mAmountParameter) : 1.0f;
    return FindActiveConnection(s, d, amount, true);
}

void ParameterMapperRouter::Connect(int s, int d, float amount)
{
    // The no-destination entry (and an empty list) adds nothing: that is how a routing is cut.
    if (!IsRoutable(s, d))
        return;
    const Source& source = mSources[static_cast<size_t>(s)];
    const Destination& destination = mDestinations[static_cast<size_t>(d)];
    mModel->AddConnection(mProgramNumber, source.instance, source.output, mSourceSubIndex, destination.instance,
                          destination.input, ValueToWord(amount), static_cast<int16_t>(destination.amount2), 0);
}

void ParameterMapperRouter::Disconnect(int s, int d)
{
    if (!IsRoutable(s, d))
        return;
    const Source& source = mSources[static_cast<size_t>(s)];
    const Destination& destination = mDestinations[static_cast<size_t>(d)];
    mModel->RemoveConnection(mProgramNumber, source.instance, source.output, mSourceSubIndex, destination.instance,
                             destination.input);
}

void ParameterMapperRouter::SetAmount(int s, int d, float amount)
{
    if (!IsRoutable(s, d))
        return;
    const Source& source = mSources[static_cast<size_t>(s)];
    const Destination& destination = mDestinations[static_cast<size_t>(d)];
    mModel->SetConnectionAmount(mProgramNumber, source.instance, source.output, mSourceSubIndex, destination.instance,
                                destination.input, ValueToWord(amount));
}

int ParameterMapperRouter::SetValue(int index, float value)
{
    int s = 0;
    int d = 0;
    float amount = 1.0f;
    // The owner caches the new value only after this call returns, so the cached selectors still
    // describe the old routing here.
    const bool found = CurrentRouting(s, d, amount);
    if (IsSourceSelector(index))
    {
        // The old connection must go before the new one is added, or both would modulate. The new
        // one takes over the amount read from the old.
        if (found)
            Disconnect(s, d);
        Connect(StepOfValue(mSourceCount, value), d, amount);
    }
    else if (IsDestinationSelector(index))
    {
        if (found)
            Disconnect(s, d);
        // Choosing the no-destination entry only removes the connection. An amount of 0.7 set
        // after that changes nothing in the model but is cached, and the next real destination
        // connects with it.
        Connect(s, StepOfValue(mDestinationCount, value), amount);
    }
    else if (IsAmountParameter(index))
    {
        SetAmount(s, d, value);
    }
    return 0;
}

float ParameterMapperRouter::GetValue(int index)
{
    int s = 0;
    int d = 0;
    float amount = 0.0f;
    // No pair is preferred, so the answer comes from the model alone. Without a connection, as
    // after choosing no destination, kNoValue leaves the answer to the owner's cache.
    if (!FindActiveConnection(s, d, amount, false))
        return kNoValue;
    if (IsSourceSelector(index))
        return NormaliseStep(mSourceCount, s);
    if (IsDestinationSelector(index))
        return NormaliseStep(mDestinationCount, d);
    if (IsAmountParameter(index))
        return amount;
    return kNoValue;
}

juce::String& ParameterMapperRouter::GetID(juce::String& out, int index)
{
    out = mId;
    // Up to three indices share this mapper and its one mId, so the suffix keeps their IDs apart.
    if (IsSourceSelector(index))
        out << "S";
    else if (IsDestinationSelector(index))
        out << "D";
    else if (IsAmountParameter(index))
        out << "A";
    return out;
}

void ParameterMapperRouter::WriteValueText(ValueText& out, int, float value)
{
    // Bipolar text shows 0.25 as -0.500 and 0.75 as +0.500; a style other than the two constants
    // gives empty text.
    if (mTextStyle == kPlainText)
        out.Format("%.3f", static_cast<double>(value));
    else if (mTextStyle == kBipolarText)
        out.Format("%+.3f", 2.0 * static_cast<double>(value) - 1.0);
    else
        out.Set("");
}

} // namespace Quindel::Processor
