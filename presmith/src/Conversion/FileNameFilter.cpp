/*
 * Reduces free text to names a save path can use, byte by byte against an ASCII set, so a
 * multi-byte UTF-8 character disappears whole. The other filters build on the three-argument one,
 * and a preset name with nothing left but dots is handed on to the path component rule.
 */
#include "Conversion/FileNameFilter.h"

#include "Conversion/ConverterConstants.h"

#include <cstring>

namespace Quindel
{
namespace
{
bool IsMember(char byte, const char* set)
{
    // strchr also finds the set's terminator, so a zero byte would otherwise pass as a member.
    return byte != '\0' && std::strchr(set, byte) != nullptr;
}

bool IsOnlyDots(const std::string& text)
{
    // True for an empty text as well, which is how a name emptied by the filter gets its "_".
    return text.find_first_not_of('.') == std::string::npos;
}
} // namespace

std::string FilterFileNameCharacters(const std::string& text, std::size_t maxCount, bool allowSeparators)
{
    std::string kept;
    for (const char byte : text)
    {
        // The limit counts bytes kept, not bytes read: "a*b*c" with 2 gives "ab".
        if (kept.size() >= maxCount)
            break;
        if (IsMember(byte, kFileNameCharacters) || (allowSeparators && IsMember(byte, kSeparatorCharacters)))
            kept += byte;
    }
    return kept;
}

std::string FilterFileNameCharacters(const std::string& text, bool allowSeparators)
{
    return FilterFileNameCharacters(text, text.size(), allowSeparators);
}

std::string FilterPathComponent(const std::string& text, std::size_t maxCount)
{
    const std::string filtered = FilterFileNameCharacters(text, maxCount, false);
    // An empty text stays empty: saving refuses it as a missing name.
    if (text.empty() || !IsOnlyDots(filtered) || maxCount == 0)
        return filtered;
    // The last byte gives way to the prefix: ".." with 2 becomes "_.".
    return "_" + filtered.substr(0, maxCount - 1);
}

std::string FilterPresetName(const std::string& text, std::size_t maxCount)
{
    // Filtered without a limit, so that leading dots use up none of it: "..abc" with 3 gives
    // "abc", not "a".
    const std::string filtered = FilterFileNameCharacters(text, false);
    const std::size_t first = filtered.find_first_not_of('.');
    if (first == std::string::npos)
        return FilterPathComponent(text, maxCount);
    return filtered.substr(first, maxCount);
}
} // namespace Quindel
