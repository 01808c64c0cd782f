#pragma once

#include "Log/CLog.h"

#include <string_view>

namespace Quindel::JuceQuindelLib::Ground
{
// Where a located log line was written: source file name, line and the
// qualified name of the function.
struct SourceLocation
{
    const char* mFile;
    int mLine;
    std::string_view mFunction;
};

// The qualified name inside a compiler's full function signature: without the
// return type, the parameter list and a trailing "[with ...]".
constexpr std::string_view QualifiedFunctionName(std::string_view signature)
{
    int depth = 0;
    std::size_t nameBegin = 0;
    for (std::size_t i = 0; i < signature.size(); ++i)
    {
        const char c = signature[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ' ')
            nameBegin = i + 1;
        else if (depth == 0 && c == '(')
            return signature.substr(nameBegin, i - nameBegin);
    }
    return signature;
}

// Writes "file:line [ function ] " followed by the message pieces.
template <typename... Args>
void LogLocated(const char* category, int level, const SourceLocation& where, const Args&... args)
{
    CSingleton<CLog>::GetInstance()->Log(category, level, where.mFile, ":", where.mLine, " [ ", where.mFunction, " ] ",
                                         args...);
}
} // namespace Quindel::JuceQuindelLib::Ground

// The location of the statement that names it, for LogLocated.
#define QUINDEL_HERE                                                                                                   \
    ::Quindel::JuceQuindelLib::Ground::SourceLocation                                                                  \
    {                                                                                                                  \
        ::Quindel::GetSourceFileName(__FILE__), __LINE__,                                                              \
            ::Quindel::JuceQuindelLib::Ground::QualifiedFunctionName(__PRETTY_FUNCTION__)                              \
    }
