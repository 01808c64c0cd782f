/*
 * Reads a number from the start of a text and ignores what follows, independently of the process's
 * locale. ReadLeadingNumber leaves the syntax to strtod_l, whereas ReadLeadingDecimalFloat first
 * measures the decimal part by hand and converts just that piece.
 */
#include "Ground/LenientNumbers.h"

#include "core/RuntimeConversions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace Quindel::JuceQuindelLib::Ground
{
namespace
{
bool IsDigit(char c)
{
    // The cast matters because std::isdigit is undefined for negative values, which bytes above
    // 127 have where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::size_t SkipDigits(const std::string& text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

// The end of the decimal number starting at begin, or begin when there is none.
std::size_t EndOfDecimal(const std::string& text, std::size_t begin)
{
    // For "-12.5e3x" the sign moves at to 1, the integer digits end at 3, the fraction at 5 and
    // the exponent at 7, so "x" is left out.
    std::size_t at = begin;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t integerEnd = SkipDigits(text, at);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.')
        end = SkipDigits(text, end + 1);
    // A lone "." or sign is no number.
    if (integerEnd == at && end <= integerEnd + 1)
        return begin;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E'))
    {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        // An exponent counts only with at least one digit: "2e+" ends after the "2".
        if (const std::size_t exponentEnd = SkipDigits(text, exponent); exponentEnd > exponent)
            end = exponentEnd;
    }
    return end;
}
} // namespace

double ReadLeadingNumber(const std::string& text)
{
    // strtod_l also takes hexadecimal, "inf" and "nan", so "0x10" gives 16 here.
    return strtod_l(text.c_str(), nullptr, GetCLocale());
}

float ReadLeadingDecimalFloat(const std::string& text)
{
    std::size_t begin = 0;
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])) != 0)
        ++begin;
    const std::size_t end = EndOfDecimal(text, begin);
    if (end == begin)
        return 0.0f;
    // Cutting the piece out keeps strtod_l from reading further than the decimal grammar allows:
    // "0x10" reaches it as "0".
    const double value = strtod_l(text.substr(begin, end - begin).c_str(), nullptr, GetCLocale());
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Clamping comes before the cast because converting a double outside the float range is
    // undefined; "1e39" becomes the largest float.
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}
} // namespace Quindel::JuceQuindelLib::Ground
