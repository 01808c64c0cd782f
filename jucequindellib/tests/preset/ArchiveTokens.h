#pragma once

// Builds hand-written text archives token by token, as older writers left them.

#include <initializer_list>
#include <string>

namespace Quindel::Testing
{
// A string as a text archive holds it: length, blank, bytes.
inline std::string Text(const std::string& text)
{
    return std::to_string(text.size()) + " " + text;
}

inline std::string Tokens(std::initializer_list<std::string> tokens)
{
    std::string joined;
    for (const std::string& token : tokens)
    {
        if (!joined.empty())
            joined += ' ';
        joined += token;
    }
    return joined;
}

inline std::string Archive(std::initializer_list<std::string> tokens, const std::string& libraryVersion = "10")
{
    return "22 serialization::archive " + libraryVersion + " " + Tokens(tokens) + "\n";
}
} // namespace Quindel::Testing
