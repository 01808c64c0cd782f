#pragma once

#include <string>
#include <vector>

namespace Quindel::JuceQuindelLib
{
// A copy of text with every apostrophe doubled, for a value placed between
// apostrophes in a statement.
std::string EscapeSqlQuotes(const std::string& text);

// The texts, each escaped, joined by "','" (the caller adds the outer
// apostrophes).
std::string JoinEscaped(const std::vector<std::string>& texts);

// The texts, each escaped and between apostrophes, joined by ","; empty for
// no text.
std::string QuoteList(const std::vector<std::string>& texts);

// The texts joined by separator, unchanged.
std::string JoinTexts(const std::vector<std::string>& texts, const std::string& separator);

// True for a row key as SQLite writes one: an optional "-" and decimal digits
// only. Anything else must not enter a statement unquoted.
bool IsDecimalKey(const std::string& text);

// True for a decimal number: a key, optionally followed by "." and digits.
bool IsDecimalNumber(const std::string& text);
} // namespace Quindel::JuceQuindelLib
