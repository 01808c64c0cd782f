#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace Quindel::JuceQuindelLib
{
// The bytes read as UTF-8, each byte that starts no well-formed sequence
// (stray continuation, overlong form, surrogate, beyond U+10FFFF, cut short)
// shown as U+FFFD; JUCE's own reader asserts on such bytes.
juce::String FromLenientUtf8(const std::string& bytes);
} // namespace Quindel::JuceQuindelLib
