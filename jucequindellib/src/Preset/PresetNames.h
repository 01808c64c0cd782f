#pragma once

#include <string>

namespace Quindel::JuceQuindelLib
{
// The text before its last "_" when what follows begins with a decimal
// integer of 32 bits (leading blanks and a sign accepted, anything after the
// digits ignored); otherwise the text unchanged.
std::string StripNumericSuffix(const std::string& text);
} // namespace Quindel::JuceQuindelLib
