#pragma once

#include <string>

namespace Quindel::JuceQuindelLib::DeclarativeUI
{
// The decimal number at the start of the text in the C locale; 0 when the
// text starts with no number.
double ReadLeadingNumber(const std::string& text);
} // namespace Quindel::JuceQuindelLib::DeclarativeUI
