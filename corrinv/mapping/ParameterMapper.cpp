/*
 * Gives mappers their default answers: the stored id, name and custom flag whatever the index, and
 * a text with three decimals, so 0.5 shows as "0.500".
 */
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

void ParameterMapper::WriteValueText(ValueText& out, int, float value)
{
    out.Format("%.3f", static_cast<double>(value));
}

juce::String& ParameterMapper::GetValueText(juce::String& out, int index, float value)
{
    ValueText text;
    // Goes through the virtual writer, so a subclass that overrides WriteValueText changes this
    // string as well.
    WriteValueText(text, index, value);
    out = text.Text();
    return out;
}

} // namespace Quindel::Processor
