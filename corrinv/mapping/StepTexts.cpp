#include "mapping/StepTexts.h"

#include "mapping/ParameterVocabulary.h"

namespace Quindel::Processor
{

juce::String& StepText(juce::String& out, float value, const std::vector<const char*>& texts)
{
    const int count = static_cast<int>(texts.size());
    const int step = NearestInteger(static_cast<double>(count - 1) * static_cast<double>(value));
    out = step >= 0 && step < count ? juce::String(texts[static_cast<size_t>(step)]) : juce::String();
    return out;
}

} // namespace Quindel::Processor
