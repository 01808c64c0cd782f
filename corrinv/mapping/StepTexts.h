#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Quindel::Processor
{

// The text of the step a value selects among texts.size() steps (nearest integer to
// (count - 1) x value); a step outside the list gives the empty text.
juce::String& StepText(juce::String& out, float value, const std::vector<const char*>& texts);

} // namespace Quindel::Processor
