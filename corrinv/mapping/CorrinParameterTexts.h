#pragma once

#include <juce_core/juce_core.h>

namespace Quindel::Processor
{

// The id and display name of one table index, as the table's rows give them. Where the mapper
// names an index itself (the effect selectors' slot parameters), the name here is empty.
struct ParameterTexts
{
    juce::String id;
    juce::String name;
};

// 0 <= index < kCorrinParameterCount. The texts are built by the first call, which the table
// makes when it is created (never on the audio thread).
const ParameterTexts& CorrinParameterTexts(int index);

} // namespace Quindel::Processor
