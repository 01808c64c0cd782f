#include "mapping/ParameterMapper.h"

namespace Quindel::Processor
{

juce::String& ParameterMapper::GetID(juce::String& out, int)
{
    out = mId;
    return out;
}

juce::String& ParameterMapper::GetName(juce::String& out, int)
{
    out = mName;
    return out;
}

bool ParameterMapper::IsCustom(int)
{
    return mCustom;
}

juce::String& ParameterMapper::GetValueText(juce::String& out, int, float value)
{
    out = juce::String::formatted("%.3f", static_cast<double>(value));
    return out;
}

} // namespace Quindel::Processor
