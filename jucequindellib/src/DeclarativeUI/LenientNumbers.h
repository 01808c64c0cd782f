#pragma once

#include <cstdint>
#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The decimal integer at the start of the text (blanks and a sign allowed);
// 0 when the text starts with no number; limited to the 32-bit range.
std::int32_t ReadLeadingInt32(const std::string& text);

// The decimal number at the start of the text in the C locale; 0 when the
// text starts with no number.
double ReadLeadingNumber(const std::string& text);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
