/*
 * Wraps the C library's strto..._l functions so that each number reader parses in one shared C
 * locale and reports failure by exceptions with fixed texts. Each reader clears errno, parses,
 * throws invalid_argument if no character was consumed, and then checks the range. Characters
 * after the number are ignored, so "12abc" reads as 12.
 */
#include "core/RuntimeConversions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Quindel
{
locale_t GetCLocale()
{
    // Created on the first call and kept for the whole run, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

int ReadInt32(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Parsed in 64 bits so that "2147483648" arrives intact and the int limits below can refuse
    // it.
    const long long value = strtoll_l(begin, &end, 10, GetCLocale());
    if (end == begin)
        throw std::invalid_argument("invalid stoi argument");
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("stoi argument out of range");
    return static_cast<int>(value);
}

std::uint32_t ReadUInt32(const std::string& text, int base)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = strtoull_l(begin, &end, base, GetCLocale());
    if (end == begin)
        throw std::invalid_argument("invalid stoul argument");
    // strtoull hides the sign, so it is looked up again behind the same leading blanks. For "-1"
    // value is 2^64 - 1, the magnitude 1 and the result 4294967295; "-4294967296" has magnitude
    // 2^32 and is out of range.
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    const bool negative = first < text.size() && text[first] == '-';
    // strtoull already negated a minus modulo 2^64; the magnitude is what was written.
    const unsigned long long magnitude = negative ? 0ULL - value : value;
    if (errno == ERANGE || magnitude > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range("stoul argument out of range");
    const auto result = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0U - result) : result;
}

float ReadFloat(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = strtof_l(begin, &end, GetCLocale());
    if (end == begin)
        throw std::invalid_argument("invalid stof argument");
    if (errno == ERANGE)
        throw std::out_of_range("stof argument out of range");
    return value;
}

float ReadFiniteFloat(const std::string& text)
{
    const float value = ReadFloat(text);
    // A finite text beyond the float range is out of range already.
    if (!std::isfinite(value))
        throw std::invalid_argument("invalid stof argument");
    return value;
}

std::string Substring(const std::string& text, std::size_t position, std::size_t count)
{
    // A position equal to the size passes and gives an empty text.
    if (position > text.size())
        throw std::out_of_range("invalid string position");
    return text.substr(position, count);
}
} // namespace Quindel
