#pragma once

#include <string>

namespace Quindel::JuceQuindelLib
{
// The text before its last "_" when what follows begins with a decimal
// integer of 32 bits (leading blanks and a sign accepted, anything after the
// digits ignored); otherwise the text unchanged.
std::string StripNumericSuffix(const std::string& text);

// The name without its numeric suffix, or the first of name_1, name_2, ...
// that exists answers false for.
template <class Exists>
std::string MakeUniqueName(const std::string& name, Exists&& exists)
{
    std::string result = StripNumericSuffix(name);
    for (unsigned n = 1; exists(result); ++n)
        result = name + "_" + std::to_string(n);
    return result;
}
} // namespace Quindel::JuceQuindelLib
