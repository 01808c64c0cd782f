#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// A JUCE string of UTF-8 text held in a standard string.
inline juce::String FromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}
} // namespace Quindel::JuceQuindelLib::Ground
