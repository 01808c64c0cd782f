#pragma once

#include <regex>
#include <string>

namespace Quindel::Testing
{
// Standard output without the logger's lines, which interleave with it.
inline std::string WithoutLogLines(const std::string& text)
{
    static const std::regex logLine("\\[LOG\\][^\\n]*\\n");
    return std::regex_replace(text, logLine, "");
}
} // namespace Quindel::Testing
