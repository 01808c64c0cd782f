#pragma once

#include <cstdint>
#include <locale.h>
#include <string>

namespace Quindel
{
// Text-to-number conversions with the C++ run-time's semantics on a platform
// where long is 32 bits: the same accepted texts and the same exception texts
// ("invalid stoi argument", "stoul argument out of range", ...). Numbers are
// read in the C locale whatever the user's locale.

// The C locale, for readers that must ignore the user's decimal separator.
locale_t GetCLocale();

// std::stoi: decimal 32-bit integer; std::invalid_argument or std::out_of_range.
int ReadInt32(const std::string& text);

// std::stoul with a 32-bit unsigned long: leading blanks, an optional sign (a
// minus negates modulo 2^32), "0x" accepted in base 16; beyond 32 bits is out
// of range.
std::uint32_t ReadUInt32(const std::string& text, int base = 10);

// std::stof in the C locale.
float ReadFloat(const std::string& text);

// ReadFloat for a value that must be finite: a text naming NaN or an infinity
// ("nan", "inf", "-infinity", any case) is refused as a text that is no number
// is, with std::invalid_argument "invalid stof argument". Every other text
// gives ReadFloat's value, bit for bit.
float ReadFiniteFloat(const std::string& text);

// std::string::substr whose failure reads "invalid string position".
std::string Substring(const std::string& text, std::size_t position, std::size_t count = std::string::npos);
} // namespace Quindel
