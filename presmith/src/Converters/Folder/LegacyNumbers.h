#pragma once

#include <string>

namespace Quindel
{
// The value of a line whose number cannot be read.
inline constexpr float kNotSetValue = -42.0f;

// A plain parameter's value, read as strtod does in the C locale; kNotSetValue
// when the text is no number or out of double range.
float ReadPlainValue(const std::string& text);
} // namespace Quindel
