/*
 * Builds and checks the pieces of text that go into SQL statements. Values between apostrophes
 * pass through the escaping functions, while numbers that stand unquoted are tested for their
 * form, not their range.
 */
#include "PresetBrowser/SqlText.h"

#include "core/PathHelpers.h"

#include <algorithm>
#include <cctype>

namespace Quindel::JuceQuindelLib
{
std::string EscapeSqlQuotes(const std::string& text)
{
    return ReplaceAll(text, "'", "''");
}

// For a and b'c the result is a','b''c, which becomes two complete literals once the outer
// apostrophes are added.
std::string JoinEscaped(const std::vector<std::string>& texts)
{
    std::vector<std::string> escaped;
    escaped.reserve(texts.size());
    for (const std::string& text : texts)
        escaped.push_back(EscapeSqlQuotes(text));
    return JoinTexts(escaped, "','");
}

std::string QuoteList(const std::vector<std::string>& texts)
{
    // A list holding one empty text still gives '', unlike an empty list.
    return texts.empty() ? std::string() : "'" + JoinEscaped(texts) + "'";
}

std::string JoinTexts(const std::vector<std::string>& texts, const std::string& separator)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        if (i > 0)
            joined += separator;
        joined += texts[i];
    }
    return joined;
}

namespace
{
bool IsDigits(const std::string& text)
{
    // The unsigned char parameter matters, as std::isdigit is undefined for negative values.
    // Refusing empty text also makes a lone "-" fail.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
} // namespace

bool IsDecimalKey(const std::string& text)
{
    return IsDigits(!text.empty() && text[0] == '-' ? text.substr(1) : text);
}

bool IsDecimalNumber(const std::string& text)
{
    const std::size_t point = text.find('.');
    // "-1.5" is tested as "-1" and "5". "1." and ".5" fail on their empty half, "1.2.3" on its
    // second point.
    return point == std::string::npos ? IsDecimalKey(text)
                                      : IsDecimalKey(text.substr(0, point)) && IsDigits(text.substr(point + 1));
}
} // namespace Quindel::JuceQuindelLib
