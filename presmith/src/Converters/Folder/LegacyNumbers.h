#pragma once

#include <string>

namespace Quindel
{
// The value of a line whose number cannot be read.
inline constexpr float kNotSetValue = -42.0f;

// A plain parameter's value, read as strtod does in the C locale; kNotSetValue
// when the text is no number, names NaN or an infinity, or is out of the
// float range.
float ReadPlainValue(const std::string& text);
} // namespace Quindel
