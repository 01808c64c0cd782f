#pragma once

#include <cstddef>
#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// The length of the well-formed UTF-8 sequence at position, 0 when there is
// none there (stray continuation, overlong form, surrogate, beyond U+10FFFF,
// cut short). Position lies inside the bytes.
std::size_t Utf8SequenceLength(const std::string& bytes, std::size_t position);

// True when the bytes are well-formed UTF-8 throughout: JUCE reads names and
// texts as UTF-8 and runs past the end of bytes that are not.
bool IsWellFormedUtf8(const std::string& bytes);
} // namespace Quindel::JuceQuindelLib::Ground
