#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::Ground
{
// The decimal number at the start of the text in the C locale; 0 when the
// text starts with no number.
double ReadLeadingNumber(const std::string& text);

// Only a decimal number: leading blanks skipped, an optional sign, digits
// with an optional fraction and exponent, read up to the first character that
// cannot continue it ("0x10" is 0, "nan" and "inf" are 0). Saturates at the
// float range.
float ReadLeadingDecimalFloat(const std::string& text);
} // namespace Quindel::JuceQuindelLib::Ground
