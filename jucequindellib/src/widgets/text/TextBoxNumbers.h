#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quindel::JuceQuindelLib
{
// Whether the data type holds an unsigned 32-bit number ("dec" or "hex").
bool IsNumericTextBoxType(int dataType);

// The number a decimal or hexadecimal box holds, read as the 32-bit run-time's
// std::stoul reads it (leading blanks, a sign and, in hexadecimal, "0x").
// A text that is no number is logged and gives nothing; a number beyond 32
// bits is logged and gives 4294967295. With hideText the log lines leave the
// text out, for boxes whose text is a secret.
std::optional<std::uint32_t> ReadTextBoxNumber(const std::string& text, int dataType, bool hideText);

// The value in decimal, or "0x" and lower-case hexadecimal for "hex".
std::string WriteTextBoxNumber(std::uint32_t value, int dataType);
} // namespace Quindel::JuceQuindelLib
