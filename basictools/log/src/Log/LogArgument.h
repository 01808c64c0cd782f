#pragma once

#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

namespace Quindel
{
template <typename T>
inline constexpr bool kIsTextPointer = std::is_pointer_v<T> &&
                                       (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char> ||
                                        std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, signed char> ||
                                        std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, unsigned char>);

// A file-system path of either library: it has a generic form and a file name.
template <typename T, typename = void>
inline constexpr bool kIsPath = false;
template <typename T>
inline constexpr bool kIsPath<T, std::void_t<decltype(std::declval<const T&>().generic_string()),
                                             decltype(std::declval<const T&>().filename())>> = true;

// A path's text in double quotes, each double quote or ampersand in it
// preceded by an ampersand.
inline void InsertQuotedPath(std::ostream& stream, const std::string& text)
{
    stream << '"';
    for (const char c : text)
    {
        if (c == '"' || c == '&')
            stream << '&';
        stream << c;
    }
    stream << '"';
}

// Inserts one argument of a log message with the stream's own insertion, except
// that an address is written as at least 8 upper-case hexadecimal digits and a
// path is quoted with ampersand escapes.
template <typename Arg>
void InsertLogArgument(std::ostream& stream, const Arg& argument)
{
    if constexpr (kIsPath<Arg>)
    {
        InsertQuotedPath(stream, argument.string());
    }
    else if constexpr (std::is_pointer_v<Arg> && !kIsTextPointer<Arg>)
    {
        const auto flags = stream.flags();
        const auto fill = stream.fill('0');
        stream << std::hex << std::uppercase << std::right << std::setw(8)
               << reinterpret_cast<std::uintptr_t>(argument);
        stream.flags(flags);
        stream.fill(fill);
    }
    else
    {
        stream << argument;
    }
}

// The text of a source path after its last "/" or "\", for assertion entries.
constexpr const char* GetSourceFileName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}
} // namespace Quindel
